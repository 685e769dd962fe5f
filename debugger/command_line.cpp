/*
 * Runs a terminal debugger front end. At each stop, CommandLine prints what stopped the program,
 * then reads commands until one resumes the run; the commands come either from a batch file read
 * whole at construction, each echoed after the prompt, or from an interactive prompt. Each line is
 * split into a command and an argument and matched by name or alias in a static table, whose
 * entries call the members or the debugger's breakpoint, watch and print helpers. State carries
 * across stops: started_ tells run from continue, repeatable_ holds what an empty line repeats,
 * and list_next_ and listed_ say where list goes on. Running out of input ends the run with exit
 * code 255.
 */
#include "debugger/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/tracing/trace_events.h"
#include "core/values/text_ops.h"
#include "debugger/examine.h"
#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/command_input.h"
#include "platform/user/window_driver.h"

namespace morven::debugger {
namespace {

// This is only the text that help prints; commands are matched through the Commands table.
constexpr const char* kHelp =
    "break LINE|LABEL|error   stop before a line, at a procedure or label, at every\n"
    "                         fatal error and warning (before its box)\n"
    "delete [N]               remove breakpoint or watch N, or all of them\n"
    "run, continue (c)        run until something stops the program\n"
    "step (s)                 run one statement, into procedures\n"
    "next (n)                 run one statement, over procedure calls\n"
    "finish                   run until the current procedure returns\n"
    "print (p) EXPR           a variable, element, whole array, area variable (NAME#),\n"
    "                         system variable (%{NAME}), expression, or the value\n"
    "                         registers ($registers, $int, $long, $float, $string, $type)\n"
    "set TARGET = VALUE       assign as the program would\n"
    "watch EXPR               stop when the value changes\n"
    "backtrace (bt)           the procedure levels with their arguments\n"
    "list (l) [LINE|LABEL]    the listing around the current line (or the one given)\n"
    "info tables|files|windows|breakpoints\n"
    "quit (q)                 end the run (exit code 255)\n"
    "An empty line repeats step, next and list.\n";

std::string Located(int32_t line) { return "line " + std::to_string(line) + ": " + ListedStatement(line); }

class CommandLine : public FrontEnd {
 public:
  explicit CommandLine(const std::string& batch_path) {
    // An empty path means the interactive prompt. A batch that cannot be read still engages
    // batch_, and batch_failed_ then makes the first stop end the run.
    if (batch_path.empty()) return;
    batch_.emplace();
    std::string text;
    if (platform::ReadFileFrom(batch_path, 0, text) != platform::ReadStatus::Ok) {
      Say("cannot read the batch file " + batch_path);
      batch_failed_ = true;
      return;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) batch_->push_back(line);
  }

  void Stopped(const Stop& stop) override {
    Report(stop);
    resumed_ = false;
    // Commands that do not resume, such as print or break, leave resumed_ false, so the next
    // command is read.
    while (!resumed_) {
      std::optional<std::string> line = NextCommand();
      if (!line) {
        Say(batch_ ? "the batch is used up: the run ends" : "the input ended: the run ends");
        Shutdown(255);
      }
      Execute(*line);
    }
  }

  void Ended(int exit_code) override {
    Say("[the program ended with exit code " + std::to_string(exit_code) + "]");
    std::fflush(stdout);
  }

 private:
  // Does not flush; callers flush before waiting for input and after each command.
  static void Say(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
  }

  void Report(const Stop& stop) {
    switch (stop.reason) {
      case StopReason::kEntry:
        // The path is converted from code page 1252 to UTF-8 before printing.
        Say("MORVEN debugger: " + platform::Cp1252ToUtf8(ProgramHostPath) + ", " + std::to_string(LineCount) +
            " lines; \"run\" starts it, \"help\" lists the commands.");
        Say("Stopped before " + Located(CurrentLine));
        break;
      case StopReason::kBreakpoint:
        Say("Breakpoint " + std::to_string(stop.breakpoint) + ", " + Located(CurrentLine));
        break;
      case StopReason::kWatch:
        Say("Watch " + std::to_string(stop.breakpoint) + ": " + stop.detail);
        Say("Old value = " + stop.old_value);
        Say("New value = " + stop.new_value);
        Say(Located(CurrentLine));
        break;
      case StopReason::kError:
        Say(std::string(stop.fatal ? "Error " : "Warning ") + std::to_string(stop.error_number) + " at line " +
            std::to_string(CurrentLine) + ": " + stop.detail);
        Say(stop.fatal ? "(its box follows when the run goes on; the run then ends)"
                       : "(its box follows when the run goes on)");
        break;
      case StopReason::kStep:
      case StopReason::kPause: Say(Located(CurrentLine)); break;
    }
    // Each stop resets listing, so the next bare list shows the lines around the stop instead of
    // continuing an earlier listing.
    list_next_ = CurrentLine;
    listed_ = false;
    std::fflush(stdout);
  }

  std::optional<std::string> NextCommand() {
    if (batch_failed_) return std::nullopt;
    if (batch_) {
      if (batch_->empty()) return std::nullopt;
      // Batch lines are taken from the front and echoed with the prompt, so the output reads like
      // an interactive session.
      std::string line = batch_->front();
      batch_->erase(batch_->begin());
      Say("(morven) " + line);
      return line;
    }
    // Flushed so that all output so far appears before the prompt.
    std::fflush(stdout);
    return platform::ReadCommandLine("(morven) ", [] { platform::CurrentWindowDriver().process_events(); });
  }

  void Execute(const std::string& text) {
    std::string line(TrimBlanks(text));
    // A blank line runs the kept repeatable line again; with none kept, it does nothing.
    if (line.empty()) {
      if (repeatable_.empty()) return;
      line = repeatable_;
    }
    const size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument =
        space == std::string::npos ? std::string() : std::string(TrimBlanks(std::string_view(line).substr(space + 1)));
    // Cleared before the lookup, so after an unknown or non-repeating command an empty line does
    // nothing.
    repeatable_.clear();
    for (const Command& c : Commands()) {
      if (command != c.name && command != c.alias) continue;
      c.run(*this, argument);
      if (c.repeats) repeatable_ = c.name == "list" ? "list" : line;
      std::fflush(stdout);
      return;
    }
    Say("unknown command \"" + command + "\" (help lists the commands)");
  }

  struct Command {
    std::string name, alias;
    // True only for step, next and list, the commands an empty line repeats.
    bool repeats;
    std::function<void(CommandLine&, const std::string&)> run;
  };

  static const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"help", "h", false, [](CommandLine&, const std::string&) { std::fputs(kHelp, stdout); }},
        {"break", "b", false, [](CommandLine& c, const std::string& a) { c.Break(a); }},
        {"delete", "d", false, [](CommandLine& c, const std::string& a) { c.Delete(a); }},
        {"run", "r", false, [](CommandLine& c, const std::string&) { c.Run(); }},
        {"continue", "c", false, [](CommandLine& c, const std::string&) { c.Go(Resume::kContinue); }},
        {"step", "s", true, [](CommandLine& c, const std::string&) { c.Go(Resume::kStep); }},
        {"next", "n", true, [](CommandLine& c, const std::string&) { c.Go(Resume::kNext); }},
        {"finish", "fin", false, [](CommandLine& c, const std::string&) { c.Finish(); }},
        {"print", "p", false, [](CommandLine&, const std::string& a) { Print(a); }},
        {"set", "", false, [](CommandLine&, const std::string& a) { Set(a); }},
        {"watch", "", false, [](CommandLine&, const std::string& a) { AddWatchCommand(a); }},
        {"backtrace", "bt", false, [](CommandLine&, const std::string&) { Backtrace(); }},
        {"list", "l", true, [](CommandLine& c, const std::string& a) { c.List(a); }},
        {"info", "i", false, [](CommandLine&, const std::string& a) { Info(a); }},
        {"quit", "q", false, [](CommandLine&, const std::string&) { Shutdown(255); }},
    };
    return commands;
  }

  void Break(const std::string& where) {
    // BreakOnErrors returns the number of the breakpoint that stands for every error and warning.
    if (where == "error") {
      Say("Breakpoint " + std::to_string(BreakOnErrors()) + " at every fatal error and warning");
      return;
    }
    // LineOf takes either a line number or a label.
    std::optional<int32_t> line = LineOf(where);
    if (!line) {
      Say("no line " + where + " (a line number from 1 to " + std::to_string(LineCount) + ", a label, or error)");
      return;
    }
    Say("Breakpoint " + std::to_string(BreakAtLine(*line, where)) + " at " + Located(*line));
  }

  void Delete(const std::string& which) {
    if (which.empty()) {
      DeleteAllBreakpoints();
      Say("all breakpoints and watches deleted");
      return;
    }
    // atoi reads text that does not begin with a number as 0.
    if (!DeleteBreakpoint(std::atoi(which.c_str()))) Say("no breakpoint or watch " + which);
  }

  void Run() {
    // started_ is set by any resume, so after a step or next, run also refuses and continue has to
    // be used.
    if (started_) {
      Say("the program is running already; continue goes on");
      return;
    }
    Go(Resume::kContinue);
  }

  void Go(Resume how) {
    started_ = true;
    ResumeRun(how);
    resumed_ = true;
  }

  void Finish() {
    // Refused at the top level, whereas the adapter's step out continues there instead.
    if (CallDepth == 0) {
      Say("finish: the top level has no caller to return to");
      return;
    }
    Go(Resume::kFinish);
  }

  static void Print(const std::string& expression) {
    std::string error;
    std::vector<std::string> lines = PrintLines(expression, error);
    if (lines.empty()) Say("cannot print " + expression + ": " + error);
    for (const std::string& l : lines) Say(l);
  }

  static void Set(const std::string& assignment) {
    std::string error;
    if (!Assign(assignment, error)) Say("cannot set " + assignment + ": " + error);
  }

  static void AddWatchCommand(const std::string& expression) {
    std::string error;
    // On success, the value shown is that of the last watch, so AddWatch has to append the new
    // one.
    std::optional<int32_t> number = AddWatch(expression, error);
    if (!number) Say("cannot watch " + expression + ": " + error);
    else Say("Watch " + std::to_string(*number) + ": " + expression + " = " + Watches().back().value);
  }

  static void Backtrace() {
    const std::vector<Frame> frames = Frames();
    for (size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      Say("#" + std::to_string(i) + "  " + FrameName(f) + " at " + Located(f.line));
    }
  }

  void List(const std::string& where) {
    int32_t from = list_next_ - 4;
    if (!where.empty()) {
      std::optional<int32_t> line = LineOf(where);
      if (!line) {
        Say("no line " + where);
        return;
      }
      from = *line - 4;
    } else if (listed_) {
      from = list_next_;
    }
    if (from < 1) from = 1;
    for (const std::string& l : ListingLines(from, from + 9, CurrentLine)) Say(l);
    list_next_ = from + 10;
    listed_ = true;
  }

  // Besides the four names the message offers, watch and watches also show the breakpoint list,
  // which holds the watches too.
  static void Info(const std::string& what) {
    std::vector<std::string> lines;
    if (what == "tables") lines = TableLines();
    else if (what == "files") lines = FileLines();
    else if (what == "windows") lines = WindowLines();
    else if (what == "breakpoints" || what == "watch" || what == "watches") lines = BreakpointLines();
    else {
      Say("info tables, info files, info windows or info breakpoints");
      return;
    }
    if (lines.empty()) Say("none");
    for (const std::string& l : lines) Say(l);
  }

  static std::vector<std::string> BreakpointLines() {
    std::vector<std::string> lines;
    for (const Breakpoint& b : Breakpoints()) {
      const std::string where = b.line == 0 ? std::string("every fatal error and warning") : Located(b.line);
      lines.push_back(std::to_string(b.number) + "  breakpoint  " + where + "  (" + std::to_string(b.hits) + " hits)");
    }
    for (const Watch& w : Watches())
      lines.push_back(std::to_string(w.number) + "  watch       " + w.expression + " = " + w.value);
    return lines;
  }

  std::optional<std::vector<std::string>> batch_;
  bool batch_failed_ = false;
  bool resumed_ = false;
  bool started_ = false;
  std::string repeatable_;
  int32_t list_next_ = 1;
  bool listed_ = false;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeCommandLine(const std::string& batch_path) {
  return std::make_unique<CommandLine>(batch_path);
}

}  // namespace morven::debugger
