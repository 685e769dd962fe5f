/*
 * Ends the process once, through registered steps: AbortRun first lets the runtime's handler run,
 * then EndProcess runs the exit steps in registration order, logs the exit event and exits.
 */
#include "platform/run/run_end.h"

#include <vector>

#include "platform/posix/process/process.h"
#include "platform/posix/process/signals.h"
#include "platform/run/automation_contract.h"

namespace morven::platform {
namespace {

std::vector<ExitStep>& ExitSteps() {
  // A function-local static is built on first use, so steps can be added during other files'
  // static initialisation.
  static std::vector<ExitStep> steps;
  return steps;
}

AbortHandler g_abort_handler = nullptr;
bool g_ending = false;
int g_exit_code = -1;

}  // namespace

void AddExitStep(ExitStep step) { ExitSteps().push_back(step); }

void EndProcess(int exit_code) {
  NoteRunEnding();
  // An exit step that fails and tries to end the process again must not loop.
  if (!g_ending) {
    g_ending = true;
    g_exit_code = exit_code;
    for (ExitStep step : ExitSteps()) step();
    LogExit(exit_code);
  }
  ExitProcessNow(exit_code);
}

int EndingExitCode() { return g_exit_code; }

void SetAbortHandler(AbortHandler handler) { g_abort_handler = handler; }

void AbortRun(int exit_code) {
  // The handler is skipped once ending has begun, so a failure during shutdown goes straight to
  // EndProcess.
  if (g_abort_handler != nullptr && !g_ending) g_abort_handler(exit_code);
  EndProcess(exit_code);
}

void NoteRunEnding() { IgnoreEndSignals(); }

void EndRunIfSignalled() {
  if (TakeEndSignal()) AbortRun(kEndSignalExitCode);
}

}  // namespace morven::platform
