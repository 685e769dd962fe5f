/*
 * Runs the debugger's engine: StartDebuggerIfAsked installs OnStatement and OnError as interpreter
 * hooks, and all state lives in the single g_session. Before each statement, OnStatement follows
 * calls and returns through the call depth into its own level stack, lets the front end poll every
 * 256 statements, and decides whether to stop. A stop is handed to the front end's Stopped, which
 * takes commands until one calls ResumeRun. The public functions below let front ends change the
 * resume mode, breakpoints and watches that these hooks read.
 */
#include "debugger/session.h"

#include <memory>
#include <string>
#include <vector>

#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/registration/floor_hooks.h"
#include "core/registration/tokens.h"
#include "core/tracing/trace_events.h"
#include "core/variables/variables.h"
#include "debugger/adapter.h"
#include "debugger/command_line.h"
#include "debugger/examine.h"
#include "debugger/session_state.h"
#include "platform/codepage.h"
#include "platform/run/run_end.h"
#include "platform/run/trace.h"

namespace morven::debugger {
namespace {

// A procedure level as the engine follows it (the interpreter keeps only where to
// return to): the line its call jumped to, the calling line, the call's arguments.
struct Level {
  int32_t procedure_line = 0;
  int32_t call_line = 0;
  std::string arguments;
};

struct Session {
  std::unique_ptr<FrontEnd> front_end;
  Resume resume = Resume::kStep;  // the first statement stops (the entry)
  // This is set by the first statement, which always stops with kEntry whatever resume says.
  bool entered = false;
  int32_t resume_depth = 0;  // CallDepth when next or finish was asked for
  // Set by RequestPause and cleared by the stop it causes.
  bool pause = false;
  std::vector<Breakpoint> breakpoints;
  std::vector<uint8_t> line_breakpoints;  // per line: how many breakpoints it has
  // Breakpoints and watches draw from this one counter, so a number names at most one of them and
  // DeleteBreakpoint can look in both lists; it is never reset.
  int32_t next_number = 1;
  std::vector<Watch> watches;
  std::vector<Level> levels{Level{}};  // outermost first: the top level
  // This holds CallDepth as of the last statement, for FollowLevels to compare against.
  int32_t depth_seen = 0;
  // The line of the last statement; when the depth rises, it is taken as the calling line.
  int32_t previous_line = 0;
  // Counts statements for the request interval; since 2^32 is a multiple of 256, the interval
  // stays even when the count wraps.
  uint32_t statements = 0;
};

Session g_session;

// How often a running program looks for requests (a pause) between statements.
constexpr uint32_t kRequestInterval = 256;

// The arguments of the call that entered a level (none for a subroutine's GOSUB).
std::string ArgumentsOfCall(int32_t call_line) {
  const std::string_view line = LineText(call_line);
  // A line's first byte is its statement token, and a GOSUB passes no arguments.
  if (line.empty() || static_cast<uint8_t>(line.front()) == kTokGosub) return "()";
  return SlotsForTrace(1, ArgCount);
}

// Calls and returns since the last statement, seen in the call depth.
void FollowLevels() {
  Session& s = g_session;
  // One level is popped per step the depth fell and one pushed per step it rose; the top level is
  // never popped.
  for (; s.depth_seen > CallDepth; --s.depth_seen)
    if (s.levels.size() > 1) s.levels.pop_back();
  for (; s.depth_seen < CallDepth; ++s.depth_seen)
    s.levels.push_back(Level{CurrentLine - 1, s.previous_line, ArgumentsOfCall(s.previous_line)});
}

void MarkLine(int32_t line, int change) {
  std::vector<uint8_t>& marks = g_session.line_breakpoints;
  // The counts grow to LineCount + 1 so that a line number indexes them directly; lines outside
  // 1..LineCount are then ignored, so a breakpoint on such a line never hits.
  if (marks.size() <= static_cast<size_t>(LineCount)) marks.resize(static_cast<size_t>(LineCount) + 1, 0);
  if (line < 1 || line > LineCount) return;
  uint8_t& mark = marks[static_cast<size_t>(line)];
  mark = static_cast<uint8_t>(mark + change);
}

// A breakpoint on the line, or nullptr.
Breakpoint* BreakpointAt(int32_t line) {
  const std::vector<uint8_t>& marks = g_session.line_breakpoints;
  // The per-line count lets most statements skip the scan; with several breakpoints on a line, the
  // earliest one still in the list is returned.
  if (static_cast<size_t>(line) >= marks.size() || marks[static_cast<size_t>(line)] == 0) return nullptr;
  for (Breakpoint& b : g_session.breakpoints)
    if (b.line == line) return &b;
  return nullptr;
}

// A watched value that changed, as a stop; nothing when none did.
std::optional<Stop> WatchStop() {
  for (Watch& w : g_session.watches) {
    std::string error;
    std::optional<std::string> value = ValueOf(w.expression, error);
    // An expression that cannot be evaluated shows as its message in brackets, so moving between a
    // value and an error also counts as a change.
    const std::string now = value ? *value : "(" + error + ")";
    if (now == w.value) continue;
    Stop stop(StopReason::kWatch, w.number);
    stop.detail = w.expression;
    stop.old_value = w.value;
    stop.new_value = now;
    w.value = now;
    // The first changed watch stops the run; the rest are compared again before the next
    // statement.
    return stop;
  }
  return std::nullopt;
}

// Why the run stops before this statement, if it does.
std::optional<Stop> StopBeforeStatement() {
  Session& s = g_session;
  // The first statement stops with kEntry, and nothing else is checked for it.
  if (!s.entered) {
    s.entered = true;
    return Stop(StopReason::kEntry);
  }
  std::optional<Stop> stop;
  if (s.pause) {
    s.pause = false;
    stop = Stop(StopReason::kPause);
  } else if (s.resume == Resume::kStep || (s.resume == Resume::kNext && CallDepth <= s.resume_depth) ||
             (s.resume == Resume::kFinish && CallDepth < s.resume_depth)) {
    stop = Stop(StopReason::kStep);
  }
  // A breakpoint outranks a pause or a step, and a changed watch outranks all of them; a
  // breakpoint's hit is counted even when a watch wins.
  if (Breakpoint* b = BreakpointAt(CurrentLine)) {
    ++b->hits;
    stop = Stop(StopReason::kBreakpoint, b->number);
  }
  if (!s.watches.empty())
    if (std::optional<Stop> watch = WatchStop()) stop = watch;
  return stop;
}

void StopWith(const Stop& stop) {
  // Continue is set before the front end runs its commands, so unless a command asks for another
  // mode, the run goes on to the next stop.
  g_session.resume = Resume::kContinue;
  g_session.front_end->Stopped(stop);
}

void OnStatement() {
  Session& s = g_session;
  // Levels are brought up to date first so that Frames is right during a stop; previous_line is
  // written only afterwards, as the calling line for the next statement.
  FollowLevels();
  if (++s.statements % kRequestInterval == 0) s.front_end->WhileRunning();
  if (std::optional<Stop> stop = StopBeforeStatement()) StopWith(*stop);
  s.previous_line = CurrentLine;
}

void OnError(int32_t number, std::string_view message, bool fatal) {
  // An error raised by the debugger's own read is recorded for the caller and never stops the run.
  if (Evaluating) {
    EvaluationError = platform::Cp1252ToUtf8(message);
    return;
  }
  Breakpoint* on_errors = nullptr;
  for (Breakpoint& b : g_session.breakpoints)
    if (b.line == 0) on_errors = &b;
  if (on_errors == nullptr) return;
  ++on_errors->hits;
  Stop stop(StopReason::kError, on_errors->number);
  stop.detail = platform::Cp1252ToUtf8(message);
  stop.error_number = number;
  stop.fatal = fatal;
  StopWith(stop);
}

void EndSession() {
  // This runs as an exit step after the program's shutdown and reports its exit code.
  if (g_session.front_end) g_session.front_end->Ended(platform::EndingExitCode());
}

}  // namespace

void StartDebuggerIfAsked() {
  const platform::DebugSettings& settings = platform::DebugSession();
  if (settings.mode == platform::DebugMode::kNone) return;
  // The adapter mode gets the Debug Adapter Protocol front end; any other debug mode gets the
  // command line, with the batch path.
  g_session.front_end =
      settings.mode == platform::DebugMode::kAdapter ? MakeAdapter() : MakeCommandLine(settings.batch_path);
  Hooks.debug_statement = OnStatement;
  Hooks.debug_error = OnError;
  Debugging = true;
  ObservingStatements = true;
  platform::AddExitStep(EndSession);
}

void ResumeRun(Resume how) {
  g_session.resume = how;
  // The current depth is kept for kNext and kFinish to compare against.
  g_session.resume_depth = CallDepth;
}

void RequestPause() { g_session.pause = true; }

int32_t BreakAtLine(int32_t line, const std::string& what) {
  const int32_t number = g_session.next_number++;
  g_session.breakpoints.push_back(Breakpoint{number, line, what, 0});
  // The line is not checked here; MarkLine ignores lines outside the program.
  MarkLine(line, +1);
  return number;
}

int32_t BreakOnErrors() {
  // At most one error breakpoint exists; asking again returns its number.
  for (const Breakpoint& b : g_session.breakpoints)
    if (b.line == 0) return b.number;
  const int32_t number = g_session.next_number++;
  g_session.breakpoints.push_back(Breakpoint{number, 0, "error", 0});
  return number;
}

bool DeleteBreakpoint(int32_t number) {
  std::vector<Breakpoint>& all = g_session.breakpoints;
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->number != number) continue;
    if (it->line != 0) MarkLine(it->line, -1);
    all.erase(it);
    return true;
  }
  // A watch goes by its number too.
  std::vector<Watch>& watches = g_session.watches;
  for (auto it = watches.begin(); it != watches.end(); ++it) {
    if (it->number != number) continue;
    watches.erase(it);
    return true;
  }
  return false;
}

void DeleteAllBreakpoints() {
  // Watches are cleared too, and numbering goes on from where it was.
  g_session.breakpoints.clear();
  g_session.line_breakpoints.clear();
  g_session.watches.clear();
}

std::vector<int32_t> ReplaceLineBreakpoints(const std::vector<int32_t>& lines) {
  std::vector<Breakpoint>& all = g_session.breakpoints;
  for (auto it = all.begin(); it != all.end();) {
    // The error breakpoint survives, while every line breakpoint is unmarked and erased; the new
    // ones take fresh numbers, each described by its line number.
    if (it->line == 0) {
      ++it;
      continue;
    }
    MarkLine(it->line, -1);
    it = all.erase(it);
  }
  std::vector<int32_t> numbers;
  for (int32_t line : lines) numbers.push_back(BreakAtLine(line, std::to_string(line)));
  return numbers;
}

void SetBreakOnErrors(bool on) {
  if (on) {
    BreakOnErrors();
    return;
  }
  for (const Breakpoint& b : g_session.breakpoints)
    if (b.line == 0) {
      // Returns at once, because the deletion erases from the vector being looped over.
      DeleteBreakpoint(b.number);
      return;
    }
}

const std::vector<Breakpoint>& Breakpoints() { return g_session.breakpoints; }

std::optional<int32_t> AddWatch(const std::string& expression, std::string& error) {
  // The current value is recorded, so the watch stops only when it changes later.
  std::optional<std::string> value = ValueOf(expression, error);
  if (!value) return std::nullopt;
  const int32_t number = g_session.next_number++;
  g_session.watches.push_back(Watch{number, expression, *value});
  return number;
}

const std::vector<Watch>& Watches() { return g_session.watches; }

std::string FrameName(const Frame& frame) {
  const std::string name = ProcedureName(frame.procedure_line);
  // The top level (procedure_line 0) shows its name alone.
  return frame.procedure_line == 0 ? name : name + " " + frame.arguments;
}

std::vector<Frame> Frames() {
  const std::vector<Level>& levels = g_session.levels;
  std::vector<Frame> frames;
  int32_t line = CurrentLine;
  for (size_t i = levels.size(); i-- > 0;) {
    frames.push_back(Frame{line, levels[i].procedure_line, levels[i].arguments});
    line = levels[i].call_line;
  }
  return frames;
}

}  // namespace morven::debugger
