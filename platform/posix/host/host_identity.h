#pragma once
// What the runtime's own Windows functions report about the machine and the user,
// and the host clock broken down as Windows' SYSTEMTIME.
#include <cstdint>
#include <string>

namespace morven::platform {

// The host name (UTF-8); "LOCALHOST" when the host has none.
std::string HostName();
// The login name of the user running the runtime (UTF-8).
std::string UserName();
// The directory for temporary files: TMPDIR when set, else /tmp.
std::string TemporaryDirectory();
// A new directory of this user's alone (mode 0700) in the temporary directory, its
// name starting with `stem`; empty when none can be made.
std::string NewTemporaryDirectory(const std::string& stem);

struct SystemTimeFields {
  uint16_t year, month, day_of_week, day, hour, minute, second, millisecond;  // Sunday is 0
};
// The host clock in local time or in UTC.
SystemTimeFields SystemTimeNow(bool utc);

// The value Windows' version query returns: major version in the lowest byte, minor
// version in the second, build number in the high word. We report 5.1, build 2600.
uint32_t WindowsVersion();

// The Windows and system directories as programs see them (Windows-1252):
// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM32", on the drive C of the host mapping.
const char* WindowsDirectory();
const char* SystemDirectory();

}  // namespace morven::platform
