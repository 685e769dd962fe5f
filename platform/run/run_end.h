#pragma once
// The one way the process ends. The runtime registers its shutdown (which ends any
// print job, closes tables, destroys the window...) as the abort handler; platform
// code that must stop the run (a script line that does not fit, say) goes through it.
namespace morven::platform {

using ExitStep = void (*)();
using AbortHandler = void (*)(int exit_code);

// Steps run by EndProcess before the exit event is logged (snapshots, for example).
void AddExitStep(ExitStep step);

// Runs the exit steps, writes the log's exit event, flushes and ends the process.
[[noreturn]] void EndProcess(int exit_code);

// The exit code the process is ending with (for the exit steps), or -1 before.
int EndingExitCode();

void SetAbortHandler(AbortHandler handler);

// Ends the run through the runtime's shutdown (or EndProcess when none is registered).
[[noreturn]] void AbortRun(int exit_code);

// The runtime's shutdown has begun: from now on a host signal cannot start it again
// nor cut it short.
void NoteRunEnding();

// Ends the run through AbortRun when a host signal (SIGINT, SIGTERM, SIGHUP) asked for
// it; otherwise returns at once. Call it only where ending is safe: between
// statements and in waits, never inside a half-written record.
void EndRunIfSignalled();

}  // namespace morven::platform
