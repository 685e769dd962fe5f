/*
 * Answers machine and user queries from POSIX calls, with fallbacks when a call gives nothing,
 * breaks the real-time clock into Windows-style fields, and returns fixed Windows version and
 * directory values.
 */
#include "platform/posix/host/host_identity.h"

#include <pwd.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace morven::platform {

std::string HostName() {
  char name[256] = {};
  // The buffer starts zeroed and one byte is held back, so even a cut-off name still ends in a
  // terminator.
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "LOCALHOST";
  return name;
}

std::string UserName() {
  if (passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) return entry->pw_name;
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && dir[0] == '/' ? dir : "/tmp";
}

std::string NewTemporaryDirectory(const std::string& stem) {
  std::string path = TemporaryDirectory() + "/" + stem + "XXXXXX";
  // mkdtemp replaces the six X's in place and creates the directory with mode 0700.
  return mkdtemp(path.data()) != nullptr ? path : std::string();
}

SystemTimeFields SystemTimeNow(bool utc) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm t{};
  if (utc) gmtime_r(&now.tv_sec, &t);
  else localtime_r(&now.tv_sec, &t);
  auto u16 = [](long v) { return static_cast<uint16_t>(v); };
  return {u16(t.tm_year + 1900), u16(t.tm_mon + 1), u16(t.tm_wday), u16(t.tm_mday),
          u16(t.tm_hour),        u16(t.tm_min),     u16(t.tm_sec),  u16(now.tv_nsec / 1000000)};
}

// (2600 << 16) | (1 << 8) | 5 = 0x0A280105.
uint32_t WindowsVersion() { return (2600u << 16) | (1u << 8) | 5u; }

const char* WindowsDirectory() { return "C:\\WINDOWS"; }
const char* SystemDirectory() { return "C:\\WINDOWS\\SYSTEM32"; }

}  // namespace morven::platform
