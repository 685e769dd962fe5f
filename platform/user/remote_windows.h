#pragma once
// Windows that are not the runtime's: main windows of other runtimes of the same user
// (the partner protocol) and other programs' top-level windows on the desktop
// (user/host_desktop.h). A local handle stands for each; messages posted to another
// runtime's window travel over the link (posix/process/partner_link.h), and what other runtimes
// post arrives at the main window. A runtime answers an announcement (992) and a text
// (1000) with 996, as a partner program does, so two runtimes can be each other's
// partner. A desktop window of another runtime is that runtime's window: one handle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morven::platform {

// Partner messages (Windows message numbers of the protocol).
enum : uint32_t {
  kMsgPartnerAnnounce = 992,  // broadcast: wParam the sender, lParam two atoms
  kMsgPartnerGoodbye = 993,   // the partnership ends
  kMsgPartnerHello = 996,     // the partner's answer: wParam its window
  kMsgPartnerText = 1000,     // a text: wParam the sender, lParam the text's block
};

// Opens this runtime's end of the link (when the main window is made); waits for host
// events then also end when a message from another runtime arrives.
void OpenRemoteLink();

bool IsRemoteWindow(uint32_t handle);

// The handle that stands for a top-level window of another program on the desktop (the
// same one every time); made by the process, when that is a runtime with a link.
uint32_t RemoteWindowForDesktopWindow(uint64_t desktop_id, int32_t process);

// The desktop's id of the window a remote window stands for, 0 when it has none (a
// runtime known only over the link).
uint64_t DesktopWindowOf(uint32_t window);

// Makes the desktop window a remote window stands for the active one, with the
// keyboard focus; false when it stands for none or the window is gone.
bool ActivateDesktopWindow(uint32_t window);

// The title of the desktop window a remote window stands for; nothing when it stands
// for none.
std::optional<std::string> DesktopWindowTitle(uint32_t window);

// Whether the runtime or the desktop window behind a remote window is still there.
bool RemoteWindowAlive(uint32_t window);

// Posts a message to a remote window: wParam equal to the main window travels as "the
// sender"; text is the text of message 1000. False when the handle is no remote window
// or its runtime is gone.
bool PostToRemoteWindow(uint32_t window, uint32_t number, uint32_t wparam, int32_t lparam, std::string_view text = {});

// Posts a message to the main windows of all other runtimes (the broadcast).
void PostToAllRuntimes(uint32_t number, uint32_t wparam, std::string_view text);

// Takes what other runtimes sent and posts it to the main window: wParam "the sender"
// becomes the sender's remote window; a text's lParam is the address of a copy (zero
// byte at its end) that stays readable until 16 more texts arrived; the two names of
// an announcement become atoms.
void ReceiveRemoteMessages();

// Closes the link (the shutdown).
void CloseRemoteLink();

}  // namespace morven::platform
