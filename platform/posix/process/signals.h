#pragma once
// The host's requests to end the run: SIGINT, SIGTERM and SIGHUP. The handler only
// records the signal and writes a byte to a pipe, which wakes the event loop and the
// runtime's sleeps; the runtime takes the signal at a safe point (between statements,
// or while it waits) and ends the run through its shutdown, never in the middle of
// writing a record. docs/decisions.md says what a second signal does.
#include <cstdint>
#include <vector>

namespace morven::platform {

// The exit code of a run ended by a signal: the break key's.
constexpr int kEndSignalExitCode = 255;

// Installs the handlers and creates the pipe; once, at start. A signal the process
// was started with ignored (nohup's SIGHUP) stays ignored.
void InstallEndSignals();

// True when a signal asked the run to end and the runtime has not taken it yet.
// Cheap enough for every pump of the message queue.
bool EndSignalPending();

// Takes the pending signal, if any: true once per run. From then on the run is
// ending, as after IgnoreEndSignals.
bool TakeEndSignal();

// The run is ending (its shutdown has begun): later signals are ignored, so that
// nothing cuts the shutdown short.
void IgnoreEndSignals();

// The pipe's read end, readable while a signal's byte waits in it; -1 before
// InstallEndSignals.
int EndSignalWakeFd();

// Empties the pipe, so that a watch on it stops firing.
void DrainEndSignalWake();

// Sleeps for the milliseconds, or less when a signal asks the run to end meanwhile
// (whichever thread of the process the signal reached).
void SleepUnlessEndSignal(uint32_t milliseconds);

// Waits until one of the descriptors is readable, a signal asks the run to end, or the
// milliseconds have passed (negative: no limit). What is readable is left to its owner.
void WaitForReadableOrEndSignal(const std::vector<int>& descriptors, int32_t milliseconds);

}  // namespace morven::platform
