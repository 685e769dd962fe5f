#pragma once
// The link between runtimes of the same user on the same machine, over which window
// messages reach another runtime's main window (the partner protocol, the broadcast).
// Every runtime with a main window has one Unix datagram socket in the link directory:
// $XDG_RUNTIME_DIR/morven, else /tmp/morven-<uid> (created with mode 0700 and used
// only when it belongs to the user). docs/processes.md describes the datagrams.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morven::platform {

// One window message between runtimes. The sender's main window in wParam travels as
// a flag, since window handles are the runtime's own; texts travel as themselves.
struct LinkMessage {
  uint32_t number = 0;
  bool wparam_is_sender = false;  // wParam is the sending runtime's main window
  uint32_t wparam = 0;            // otherwise this value
  int32_t lparam = 0;
  std::string text;    // the text of message 1000; the two names of 992, joined by a zero byte
  std::string sender;  // on receipt: the sending runtime's address
};

// Opens this runtime's socket (once); false when the link directory cannot be used.
bool OpenPartnerLink();

// The socket (readable when a message waits), or -1 when it is not open.
int PartnerLinkFd();

// This runtime's address, empty when the link is not open.
const std::string& OwnLinkAddress();

// Sends a message to the runtime at the address; false when it is gone.
bool SendLinkMessage(const std::string& address, const LinkMessage& message);

// The next message that arrived, or nothing.
std::optional<LinkMessage> ReceiveLinkMessage();

// Whether a runtime still listens at the address.
bool LinkAddressAlive(const std::string& address);

// The addresses of the other runtimes of the user; sockets left behind by runtimes
// that ended without their shutdown are removed.
std::vector<std::string> OtherRuntimeAddresses();

// The address of the runtime running as that process, empty when it has no link.
std::string LinkAddressOfProcess(int32_t process);

// Closes the socket and removes its file (the shutdown).
void ClosePartnerLink();

}  // namespace morven::platform
