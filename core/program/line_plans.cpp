#include "core/program/line_plans.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/program/control_flow.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/registration/command_table.h"
#include "core/registration/fixed_reads.h"
#include "core/registration/tokens.h"
#include "core/values/argument_reader.h"
#include "core/values/planned_reads.h"
#include "core/values/registers.h"
#include "core/variables/assignment.h"
#include "core/variables/declarations.h"

namespace morven {

struct LinePlan {
  enum class State : uint8_t { kUnknown, kTextPath, kPlanned };
  State state = State::kUnknown;
  int8_t prefix = 0;  // +1 a prefix run when true, -1 when false, 0 none
  PlannedRead* prefix_read = nullptr;
  StatementRunner run = nullptr;        // the line's runner: the statement's, or RunPrefixed
  StatementRunner statement = nullptr;  // behind a prefix, the statement's (nullptr: empty)
  CommandHandler handler = nullptr;     // the handler, where the runner calls it
  PlannedRead* reads = nullptr;
  uint8_t read_count = 0;
  uint8_t reads_start = 0;                   // where the text the reads read begins, within the line
  uint8_t reads_end = 0;                     // and where it ends
  PlannedTarget target;                      // an assignment's target
  std::vector<PlannedParameter> parameters;  // a PARAMS statement's names
};

LineRunner* LineRunners = nullptr;
size_t PlannedLineCount = 0;

namespace {

// Per line (index 0 unused), made when a program is loaded; none without caches.
std::vector<LinePlan> g_plans;
std::vector<LineRunner> g_runners;
const bool g_registered = OnProgramLoaded([] {
  g_plans.clear();
  g_runners.clear();
  PlannedLineCount = CachesEnabled ? static_cast<size_t>(LineCount) : 0;
  g_plans.resize(PlannedLineCount + 1);
  g_runners.resize(PlannedLineCount + 1);
  LineRunners = g_runners.data();
});

// ---- Running a statement, by its kind ----------------------------------------------

// The handler, handed the planned reads as it asks for them.
void RunHandler(LinePlan& plan, std::string_view line) {
  StatementFeed feed(plan.reads, plan.read_count, line.data() + plan.reads_end);
  plan.handler();
}

void RunHandlerWithoutReads(LinePlan& plan, std::string_view) { plan.handler(); }

// An assignment's single value read from its plan as ReadArgument would read it there.
[[gnu::always_inline]] inline void ReadPlannedValue(LinePlan& plan, std::string_view line) {
  RestOfLine = line.substr(plan.reads_start, plan.reads_end - plan.reads_start);
  ReadPlanned(*plan.reads, line.data() + plan.reads_end);
}

// A single value assigned to a scalar variable.
void RunScalarAssignment(LinePlan& plan, std::string_view line) {
  LineHandled = true;
  ReadPlannedValue(plan, line);
  StoreInPlannedScalar(plan.target);
}

// A single value assigned to an integer or long variable.
template <VariableTable<int32_t>& Table, int32_t& Value>
void RunIntegerAssignment(LinePlan& plan, std::string_view line) {
  LineHandled = true;
  ReadPlannedValue(plan, line);
  StoreInPlannedInteger<Table, Value>(plan.target);
}

// A single value assigned to an array element.
void RunElementAssignment(LinePlan& plan, std::string_view line) {
  LineHandled = true;
  // The element is found with RestOfLine at the value, as the handler finds it (an
  // index read the long way puts RestOfLine back).
  RestOfLine = line.substr(plan.reads_start, plan.reads_end - plan.reads_start);
  ElementRef element;
  const bool found = FindTargetElement(plan.target, element);
  ReadPlanned(*plan.reads, line.data() + plan.reads_end);
  StoreInTargetElement(plan.target, element, found);
}

// A string target's list is read by the handler's own loop, fed the planned reads.
void RunListAssignment(LinePlan& plan, std::string_view line) {
  StatementFeed feed(plan.reads, plan.read_count, line.data() + plan.reads_end);
  RestOfLine = line.substr(plan.reads_start, plan.reads_end - plan.reads_start);
  AssignToPlannedTarget(plan.target, ReadAssignedValue);
}

// A string variable assigned a list of one item: the joined text is the item's. The
// string register is left as joining leaves it, the item's text made.
void RunStringAssignment(LinePlan& plan, std::string_view line) {
  LineHandled = true;
  ArgListEnd = false;
  ReadPlannedValue(plan, line);
  StoreInPlannedScalar(plan.target);
}

void RunParameters(LinePlan& plan, std::string_view) { DeclarePlannedParameters(plan.parameters); }

// Conditional blocks and loops: the condition read from its plan, then what the
// handler does with it.
template <bool kLoop, bool kWhenTrue>
void RunCondition(LinePlan& plan, std::string_view line) {
  LineHandled = true;
  ReadPlanned(*plan.reads, line.data() + plan.reads_end);
  const bool condition = IntValue != 0;
  if (kLoop) EnterLoop(condition, kWhenTrue);
  else EnterConditionalBlock(condition, kWhenTrue);
}

// The runner of a statement whose handler reads a fixed list: the conditions' own
// runners, or the handler fed its reads.
StatementRunner RunnerOf(uint8_t token, size_t read_count) {
  switch (token) {
    case kTokWhile: return RunCondition<true, true>;
    case kTokWhileNot: return RunCondition<true, false>;
    case kTokIfBlock: return RunCondition<false, true>;
    case kTokIfNotBlock: return RunCondition<false, false>;
    default: return read_count == 0 ? RunHandlerWithoutReads : RunHandler;
  }
}

// A line with a conditional prefix: the condition, then the statement when it runs.
void RunPrefixed(LinePlan& plan, std::string_view line) {
  ReadPlanned(*plan.prefix_read, line.data() + line.size());
  if (!RestOfLine.empty() && RestOfLine.front() == ':') RestOfLine.remove_prefix(1);
  const bool runs = (IntValue != 0) == (plan.prefix > 0);
  if (!runs || RestOfLine.empty()) {
    LineHandled = true;
    return;
  }
  CommandToken = static_cast<uint8_t>(RestOfLine.front());
  RestOfLine.remove_prefix(1);
  plan.statement(plan, line);
}

// ---- Planning -------------------------------------------------------------------------

StatementRunner AssignmentRunnerOf(const PlannedTarget& target, const std::vector<PlannedRead>& reads) {
  if (target.suffix == '$') {
    const bool one_item = reads.size() == 1 && EndsListAlone(reads.front());
    return one_item && !target.is_element ? RunStringAssignment : RunListAssignment;
  }
  if (target.is_element) return RunElementAssignment;
  switch (target.suffix) {
    case '%': return RunIntegerAssignment<IntVars, IntValue>;
    case '&': return RunIntegerAssignment<LongVars, LongValue>;
    default: return RunScalarAssignment;
  }
}

// The reads an assignment's handler makes of its value text: one, or a list.
bool PlanAssignmentReads(std::string_view statement, std::vector<PlannedRead>& reads, std::string_view& text) {
  const AssignmentShape shape = ShapeOfAssignment(statement);
  if (!shape.has_value) return false;
  text = shape.value;
  std::string_view rest = text;
  if (!shape.list) {
    reads.emplace_back();
    return PlanRead(rest, ' ', kKindAny, reads.back());
  }
  // The list is read until a read ends it; each read takes at least one byte.
  while (reads.size() <= text.size()) {
    reads.emplace_back();
    if (!PlanRead(rest, 'p', kKindAny, reads.back())) return false;
    if (EndsList(reads.back())) return true;
  }
  return false;
}

// Plans the statement `statement` (after its token): its handler and reads.
// The reads of a call of a user procedure: after the target line's two bytes, a list
// of up to 15 arguments, none when the text is not greater than one blank.
bool PlanProcedureArguments(std::string_view statement, std::vector<PlannedRead>& reads) {
  if (statement.size() < 2) return false;
  std::string_view rest = statement.substr(2);
  if (rest.empty() || static_cast<uint8_t>(rest.front()) < 0x20 || rest == " ") return true;
  while (reads.size() < 15) {
    reads.emplace_back();
    if (!PlanRead(rest, 'p', kKindAny, reads.back())) return false;
    if (EndsList(reads.back())) break;
  }
  return true;
}

bool PlanStatement(uint8_t token, std::string_view statement, std::string_view line, LinePlan& plan) {
  plan.handler = HandlerOf(token);
  std::vector<PlannedRead> reads;
  std::string_view text = statement;
  if (plan.handler == nullptr) {
    plan.handler = CallUserProcedure;
    if (!PlanProcedureArguments(statement, reads)) return false;
    plan.run = reads.empty() ? RunHandlerWithoutReads : RunHandler;
  } else if (token == kTokParams) {
    if (!PlanParameters(statement, plan.parameters)) return false;
    plan.run = RunParameters;
  } else if (token == kTokLet) {
    if (!PlanAssignmentReads(statement, reads, text)) return false;
    if (!PlanTarget(statement, plan.target)) plan.run = RunHandler;
    else plan.run = AssignmentRunnerOf(plan.target, reads);
  } else if (const char* fixed = FixedReadsOfCommand(token)) {
    std::string_view rest = statement;
    for (const char* r = fixed; r[0] != '\0' && r[1] != '\0'; r += 2) {
      reads.emplace_back();
      if (!PlanRead(rest, r[0], ReadKindOf(r[1]), reads.back())) return false;
    }
    plan.run = RunnerOf(token, reads.size());
  } else {
    return false;
  }
  plan.reads = KeepReads(reads);
  plan.read_count = static_cast<uint8_t>(reads.size());
  plan.reads_start = static_cast<uint8_t>(text.data() - line.data());
  plan.reads_end = static_cast<uint8_t>(text.data() + text.size() - line.data());
  return true;
}

// Plans a line, as Dispatch reads it: its token, a prefix, the statement.
bool PlanLine(std::string_view line, LinePlan& plan) {
  if (line.empty()) return false;
  uint8_t token = static_cast<uint8_t>(line.front());
  std::string_view rest = line.substr(1);
  if (token == kTokIf || token == kTokIfNot) {
    plan.prefix = token == kTokIf ? 1 : -1;
    PlannedRead condition;
    if (!PlanRead(rest, ':', kKindAny, condition)) return false;
    plan.prefix_read = KeepReads({condition});
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    if (!rest.empty()) {
      token = static_cast<uint8_t>(rest.front());
      rest.remove_prefix(1);
      // A second prefix behind the first is left to the text path.
      if (token == kTokIf || token == kTokIfNot) return false;
      if (!PlanStatement(token, rest, line, plan)) return false;
      plan.statement = plan.run;
    }
    plan.run = RunPrefixed;
    return true;
  }
  return PlanStatement(token, rest, line, plan);
}

// Makes a line's plan, or marks it for the text path; out of the running path.
[[gnu::noinline]] void MakePlan(int32_t line_number, LinePlan& plan) {
  const bool planned = PlanLine(LineTable[static_cast<size_t>(line_number)].View(), plan);
  plan.state = planned ? LinePlan::State::kPlanned : LinePlan::State::kTextPath;
}

}  // namespace

bool RunUnplannedLine() {
  const auto line_number = static_cast<size_t>(CurrentLine);
  LinePlan& plan = g_plans[line_number];
  if (plan.state != LinePlan::State::kUnknown) return false;
  MakePlan(CurrentLine, plan);
  if (plan.state != LinePlan::State::kPlanned) return false;
  LineRunners[line_number] = {plan.run, &plan};
  return RunLinePlan();
}

}  // namespace morven
