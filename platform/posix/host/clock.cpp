/*
 * Serves the runtime's clocks: a 32-bit tick count taken from the host's monotonic clock or from a
 * virtual counter that only PassTime advances, the UTC millisecond of the day, and monotonic
 * readings. The environment decides the virtual clock once, on first use.
 */
#include "platform/posix/host/clock.h"

#include <chrono>

#include <sys/time.h>
#include <time.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix/process/signals.h"

namespace morven::platform {
namespace {

bool ReadVirtualClockSetting() {
  const char* value = std::getenv("MORVEN_VIRTUAL_CLOCK");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

uint32_t g_virtual_ms = 0;

}  // namespace

bool VirtualClockInUse() {
  // A static local, so the variable is read once; changing it later has no effect.
  static const bool in_use = ReadVirtualClockSetting();
  return in_use;
}

uint32_t TickCount() {
  if (VirtualClockInUse()) return g_virtual_ms;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Cutting to 32 bits wraps about every 49.7 days (2^32 ms).
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

uint32_t UtcMillisecondsOfDay() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // Unix time has no leap seconds, so seconds modulo 86400 count from midnight UTC: 90061 s gives
  // 3661 s, 3661000 ms.
  uint64_t ms_of_day = (static_cast<uint64_t>(tv.tv_sec) % 86400u) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
  return static_cast<uint32_t>(ms_of_day);
}

void PassTime(uint32_t milliseconds) {
  if (VirtualClockInUse()) {
    // The unsigned sum wraps at 2^32 like the real tick count.
    g_virtual_ms += milliseconds;
    return;
  }
  // A signal that asks the run to end cuts the sleep short; the caller's next safe
  // point ends the run.
  SleepUnlessEndSignal(milliseconds);
}

uint64_t MonotonicMilliseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

uint64_t MonotonicNanoseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace morven::platform
