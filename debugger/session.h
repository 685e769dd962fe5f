#pragma once
// The debugger's engine: it stops the program before a statement (at the start, after
// a step, at a breakpoint, when a watched value changed, at an error, on request) and
// hands control to the front end (the command line or the Debug Adapter Protocol)
// until the front end resumes the run. `morven debug` starts a session; it runs inside
// morvrun, which reads MORVEN_DEBUG at start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morven::debugger {

enum class StopReason { kEntry, kStep, kBreakpoint, kWatch, kError, kPause };

struct Stop {
  explicit Stop(StopReason why, int32_t number = 0) : reason(why), breakpoint(number) {}
  StopReason reason = StopReason::kEntry;
  int32_t breakpoint = 0;            // kBreakpoint, kWatch: its number
  std::string detail;                // kWatch: the expression; kError: the message (UTF-8)
  std::string old_value, new_value;  // kWatch
  int32_t error_number = 0;          // kError
  bool fatal = false;                // kError
};

// What the front end does: it is told of every stop and takes commands until one of
// them resumes the run; between statements it may look for requests that arrive while
// the program runs (a pause).
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void Stopped(const Stop& stop) = 0;
  virtual void WhileRunning() {}
  // The run ends with this exit code (after the program's shutdown).
  virtual void Ended(int exit_code) = 0;
};

enum class Resume { kContinue, kStep, kNext, kFinish };

struct Breakpoint {
  int32_t number = 0;
  int32_t line = 0;  // 0: the error breakpoint
  std::string what;  // as the user gave it
  uint32_t hits = 0;
};

struct Watch {
  int32_t number = 0;
  std::string expression;
  std::string value;  // as last seen
};

// A procedure level of the running program, innermost first in Frames().
struct Frame {
  int32_t line = 0;            // the line it is at (for outer levels: the calling line)
  int32_t procedure_line = 0;  // the line its call jumped to (0 for the top level)
  std::string arguments;       // the call's arguments, as the calls trace writes them
};

// A frame's procedure with its call's arguments: "L23 (2, 14990)", or "main".
std::string FrameName(const Frame& frame);

// Starts a session when the environment asks for one (`morven debug`): installs the
// engine's hooks and the front end; the program then stops before its first statement.
void StartDebuggerIfAsked();

// ---- for the front ends ----

// Resumes the run from the stop (the front end's command loop returns after it).
void ResumeRun(Resume how);
// A pause asked for while running: the run stops before its next statement.
void RequestPause();

// Breakpoints: on a program line (number returned), on every fatal error and
// warning; removed by number, or all.
int32_t BreakAtLine(int32_t line, const std::string& what);
int32_t BreakOnErrors();
bool DeleteBreakpoint(int32_t number);
void DeleteAllBreakpoints();
// The line breakpoints replaced by these (the adapter sets a source's all at once);
// the numbers given, in order.
std::vector<int32_t> ReplaceLineBreakpoints(const std::vector<int32_t>& lines);
void SetBreakOnErrors(bool on);
const std::vector<Breakpoint>& Breakpoints();

// A watch: the run stops when the expression's value changes. Its number, or nothing
// when the expression cannot be evaluated (`error` says why).
std::optional<int32_t> AddWatch(const std::string& expression, std::string& error);
const std::vector<Watch>& Watches();

// The procedure levels, innermost first.
std::vector<Frame> Frames();

}  // namespace morven::debugger
