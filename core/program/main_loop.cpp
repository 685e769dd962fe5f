#include "core/program/main_loop.h"

#include "core/errors/run_error.h"
#include "core/program/control_flow.h"
#include "core/program/line_plans.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/command_table.h"
#include "core/registration/floor_hooks.h"
#include "core/registration/tokens.h"
#include "core/tracing/line_profile.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"

namespace morven {

namespace {

// The window's messages are let through after every 21st statement.
constexpr uint8_t kPumpInterval = 20;

// A single-line conditional prefix: "condition:statement". When the statement runs,
// its first byte becomes the command token; otherwise the line is done.
void ApplyPrefix(bool run_when_true) {
  ReadArgument(':', kKindAny);
  if (!RestOfLine.empty() && RestOfLine.front() == ':') RestOfLine.remove_prefix(1);
  bool runs = (IntValue != 0) == run_when_true;
  if (!runs || RestOfLine.empty()) {
    // An empty statement behind a prefix does nothing.
    LineHandled = true;
    return;
  }
  CommandToken = static_cast<uint8_t>(RestOfLine.front());
  RestOfLine.remove_prefix(1);
}

// What watches the run statement by statement: the line profile, the lines trace, the
// debugger (ObservingStatements is set when any of them is on).
[[gnu::noinline]] void ObserveStatement() {
  if (Profiling) ProfileStatement();
  if (Tracing(TraceChannel::kLines)) TraceEvent(TraceChannel::kLines, ListedStatement(CurrentLine));
  if (Debugging) Hooks.debug_statement();
}

// A line on the text path: its token, a prefix, the statement's handler.
[[gnu::noinline]] void DispatchText() {
  std::string_view line = LineTable[static_cast<size_t>(CurrentLine)].View();
  if (line.empty()) {
    // An empty record has no token: it does nothing.
    LineHandled = true;
    return;
  }
  CommandToken = static_cast<uint8_t>(line.front());
  RestOfLine = line.substr(1);
  BeforeStatement();

  if (CommandToken == kTokIf) ApplyPrefix(true);
  if (!LineHandled && CommandToken == kTokIfNot) ApplyPrefix(false);
  if (LineHandled) return;

  if (CommandHandler handler = HandlerOf(CommandToken)) handler();
  if (!LineHandled) CallUserProcedure();
}

// The window's messages, after every 21st statement.
[[gnu::noinline]] void PumpBetweenStatements() {
  PumpCounter = 0;
  try {
    Hooks.pump_messages();
  } catch (const StatementAbandoned&) {
    // An error reported while a message was handled, in the silent mode.
  }
}

// The statement of line CurrentLine + 1 (advancing CurrentLine), inlined into the loop
// that runs the program: the commonest path of the whole interpreter.
[[gnu::always_inline]] inline void StepStatement() {
  ++CurrentLine;
  LineHandled = false;
  if (ObservingStatements) ObserveStatement();
  try {
    if (!RunLinePlan()) DispatchText();
  } catch (const StatementAbandoned&) {
    // A fatal error in the silent error mode: the rest of the statement is dropped and
    // the run goes on with the next line.
  }
  if (PumpCounter >= kPumpInterval) PumpBetweenStatements();
  else ++PumpCounter;
}

}  // namespace

void RunMainLoop() {
  while (CurrentLine < LineCount && !StopRequested) StepStatement();
  Shutdown(0);
}

}  // namespace morven
