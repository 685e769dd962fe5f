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

struct SystemTimeFields {
  uint16_t year, month, day_of_week, day, hour, minute, second, millisecond;  // Sunday is 0
};
// The host clock in local time or in UTC.
SystemTimeFields SystemTimeNow(bool utc);

}  // namespace morven::platform
