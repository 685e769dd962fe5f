/*
 * Gives each runtime a nonblocking Unix datagram socket, named after its process id in a per-user
 * directory, and carries window messages between such sockets in a fixed little-endian layout.
 * OpenPartnerLink must succeed first: it sets the file-wide descriptor and own address that
 * sending, receiving and ClosePartnerLink rely on. Other runtimes are found by listing the
 * directory and probing each socket with connect, which also tells live sockets from ones whose
 * runtime ended. Encode and Decode are the two ends of one datagram layout, so a change to one
 * needs the same change to the other.
 */
#include "platform/posix/process/partner_link.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/le_bytes.h"
#include "platform/posix/process/process.h"

namespace morven::platform {
namespace {

// A datagram: "MVPL", version 1, then number, flags, wParam, lParam (little-endian
// 32-bit each), the text's length (16-bit) and the text.
constexpr char kMagic[4] = {'M', 'V', 'P', 'L'};
constexpr uint8_t kVersion = 1;
// Magic 4, version 1, four 32-bit fields and a 16-bit length make 23 bytes, so the text starts at
// byte 23.
constexpr size_t kHeaderSize = 4 + 1 + 4 * 4 + 2;
// Sent texts are cut to this length, and the receive buffer is the header plus this, so a larger
// datagram arrives truncated and fails Decode.
constexpr size_t kMaxText = 1024;
constexpr uint32_t kFlagSender = 1;

// Set by OpenPartnerLink and reset by ClosePartnerLink; -1 and an empty address mean the link is
// closed.
int g_fd = -1;
std::string g_address;

std::string LinkDirectory() {
  std::string base = EnvironmentValue("XDG_RUNTIME_DIR");
  // Example: with XDG_RUNTIME_DIR unset and uid 1000, the directory is /tmp/morven-1000.
  std::string dir = !base.empty() ? base + "/morven" : "/tmp/morven-" + std::to_string(getuid());
  // A failing mkdir (for one, because the directory exists) is ignored; the lstat check below
  // decides whether it can be used.
  mkdir(dir.c_str(), 0700);
  struct stat st{};
  // Only a directory of our own, closed to others: nobody else may plant sockets there.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
  // sun_path needs room for the terminating zero, so a path as long as the array is refused.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string Encode(const LinkMessage& m) {
  std::string out(kMagic, 4);
  out += static_cast<char>(kVersion);
  AppendLe(out, m.number, 4);
  AppendLe(out, m.wparam_is_sender ? kFlagSender : 0, 4);
  AppendLe(out, m.wparam, 4);
  AppendLe(out, static_cast<uint32_t>(m.lparam), 4);
  // The cap also keeps the length within the 16 bits written below.
  size_t n = std::min(m.text.size(), kMaxText);
  out += static_cast<char>(n & 0xFF);
  out += static_cast<char>(n >> 8);
  out.append(m.text, 0, n);
  return out;
}

std::optional<LinkMessage> Decode(const char* data, size_t size) {
  // The fixed header is checked before any field is read from it.
  if (size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0 || data[4] != kVersion) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  LinkMessage m;
  m.number = ReadLe32(bytes + 5);
  m.wparam_is_sender = (ReadLe32(bytes + 9) & kFlagSender) != 0;
  m.wparam = ReadLe32(bytes + 13);
  m.lparam = static_cast<int32_t>(ReadLe32(bytes + 17));
  size_t n = ReadLe16(bytes + 21);
  // The datagram must hold exactly the declared text: extra or missing bytes reject it.
  if (n > kMaxText || kHeaderSize + n != size) return std::nullopt;
  m.text.assign(data + kHeaderSize, n);
  return m;
}

}  // namespace

bool OpenPartnerLink() {
  // A second call keeps the socket already open.
  if (g_fd >= 0) return true;
  std::string dir = LinkDirectory();
  if (dir.empty()) return false;
  std::string path = dir + "/" + std::to_string(getpid());
  sockaddr_un addr{};
  if (!FillAddress(path, addr)) return false;
  // Nonblocking, so ReceiveLinkMessage returns nothing rather than waiting when no datagram is
  // queued.
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  unlink(path.c_str());  // a socket left by an ended runtime with the same process id
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return false;
  }
  g_fd = fd;
  g_address = path;
  return true;
}

int PartnerLinkFd() { return g_fd; }

const std::string& OwnLinkAddress() { return g_address; }

bool SendLinkMessage(const std::string& address, const LinkMessage& message) {
  sockaddr_un addr{};
  if (g_fd < 0 || !FillAddress(address, addr)) return false;
  std::string data = Encode(message);
  ssize_t n;
  // Retried only after an interruption; a full receiver queue or a socket that is gone makes the
  // send fail.
  do {
    n = sendto(g_fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(data.size());
}

std::optional<LinkMessage> ReceiveLinkMessage() {
  if (g_fd < 0) return std::nullopt;
  char data[kHeaderSize + kMaxText];
  while (true) {
    sockaddr_un from{};
    socklen_t from_size = sizeof from;
    ssize_t n = recvfrom(g_fd, data, sizeof data, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    std::optional<LinkMessage> m = Decode(data, static_cast<size_t>(n));
    // Unnamed senders have no address to answer, so they are skipped along with datagrams that
    // fail to decode.
    if (!m || from_size <= offsetof(sockaddr_un, sun_path) || from.sun_path[0] == '\0') continue;  // not ours
    m->sender.assign(from.sun_path, strnlen(from.sun_path, sizeof from.sun_path));
    return m;
  }
}

namespace {

// 0 when a runtime listens at the address, else why not (an errno value).
int ProbeAddress(const std::string& address) {
  sockaddr_un addr{};
  if (!FillAddress(address, addr)) return ENAMETOOLONG;
  int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return errno;
  // On a datagram socket, connect only sets the peer: it succeeds when a socket is bound at the
  // path and gives ECONNREFUSED when only the file remains.
  int result = connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 0 : errno;
  close(probe);
  return result;
}

}  // namespace

bool LinkAddressAlive(const std::string& address) { return ProbeAddress(address) == 0; }

std::vector<std::string> OtherRuntimeAddresses() {
  std::vector<std::string> found;
  std::string dir = LinkDirectory();
  DIR* d = dir.empty() ? nullptr : opendir(dir.c_str());
  if (d == nullptr) return found;
  while (dirent* e = readdir(d)) {
    // Skips "." and ".." along with any other hidden entry.
    if (e->d_name[0] == '.') continue;
    std::string path = dir + "/" + e->d_name;
    if (path == g_address) continue;
    int probe = ProbeAddress(path);
    if (probe == 0) found.push_back(path);
    else if (probe == ECONNREFUSED) unlink(path.c_str());  // its runtime is gone
  }
  closedir(d);
  return found;
}

std::string LinkAddressOfProcess(int32_t process) {
  std::string dir = LinkDirectory();
  // This process and non-positive ids never have a partner address.
  if (dir.empty() || process <= 0 || process == getpid()) return {};
  std::string path = dir + "/" + std::to_string(process);
  return ProbeAddress(path) == 0 ? path : std::string();
}

void ClosePartnerLink() {
  if (g_fd < 0) return;
  close(g_fd);
  // Removing the file frees the name for a later runtime with the same process id.
  unlink(g_address.c_str());
  g_fd = -1;
  g_address.clear();
}

}  // namespace morven::platform
