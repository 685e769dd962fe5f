#pragma once
#include <cstdint>

namespace morven::platform {

// Milliseconds since the system started, wrapping at 2^32 like the Windows tick count.
// With the virtual clock (MORVEN_VIRTUAL_CLOCK=1) it starts at 0 and moves only when
// time is let pass (PassTime): by a script's "wait" lines, never by computation, so a
// run's timer ticks and tick counts are the same on every machine.
uint32_t TickCount();

// Milliseconds of a clock that only moves forward, whatever the virtual clock says:
// for time limits on what other programs do.
uint64_t MonotonicMilliseconds();
// The same in nanoseconds: for the line profile's times.
uint64_t MonotonicNanoseconds();

// Lets time pass for a script's "wait" line. With the virtual clock this only moves
// the clock forward; otherwise it sleeps, or less when a host signal asks the run to
// end meanwhile.
void PassTime(uint32_t milliseconds);

// True when MORVEN_VIRTUAL_CLOCK=1 was set at start.
bool VirtualClockInUse();

// Milliseconds since midnight UTC by the host's wall clock, whatever the virtual clock
// says: what seeds the random numbers.
uint32_t UtcMillisecondsOfDay();

}  // namespace morven::platform
