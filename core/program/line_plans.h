#pragma once
// Line plans: a statement decoded once, at its first execution, and run from then on
// without reading its text again. The plan holds the statement's handler, its
// conditional prefix (its condition planned), and the reads the handler makes, planned
// (core/values/planned_reads.h) and handed to the handler as it asks for them. The
// handler is the one the text path runs, so the statement does exactly what it does
// there; a line whose reads cannot be planned (a command whose reads depend on what it
// finds, a call of a user procedure, text the reads would stop at with an error) keeps
// the text path. MORVEN_CACHES=0 turns plans off with the other caches.
#include <cstddef>
#include <string_view>

#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/registration/floor_hooks.h"

namespace morven {

struct LinePlan;  // core/program/line_plans.cpp
using StatementRunner = void (*)(LinePlan& plan, std::string_view line);

// A line's runner and the plan it is handed, kept apart from the plans so that the
// statement path reads two words per line. Made when a program is loaded (none without
// caches); `run` is nullptr until the line is planned, and stays so on the text path.
struct LineRunner {
  StatementRunner run = nullptr;
  LinePlan* plan = nullptr;
};
extern LineRunner* LineRunners;  // per line, index 0 unused
extern size_t PlannedLineCount;  // LineCount, or 0 without caches

// The current line when it has no runner yet: planned if it can be, and run; false
// (nothing done) when it keeps the text path.
bool RunUnplannedLine();

// Runs the current line from its plan, made on first use; false (nothing done) when the
// line keeps the text path.
inline bool RunLinePlan() {
  // Line 0 wraps around to the largest number: one comparison for both ends.
  const auto line_number = static_cast<size_t>(CurrentLine);
  if (line_number - 1 >= PlannedLineCount) return false;
  const LineRunner& runner = LineRunners[line_number];
  if (runner.run == nullptr) return RunUnplannedLine();
  // A planned line has its token: it is not empty.
  const ShortString& record = LineTable[line_number];
  CommandToken = static_cast<uint8_t>(record.bytes[0]);
  RestOfLine = std::string_view(record.bytes + 1, record.length - 1u);
  BeforeStatement();
  runner.run(*runner.plan, std::string_view(record.bytes, record.length));
  if (!LineHandled) CallUserProcedure();
  return true;
}

}  // namespace morven
