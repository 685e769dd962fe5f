/*
 * Serves the debugger's front ends with what a stopped program holds: values of expressions, whole
 * arrays, area bytes, registers, the open tables, files and windows, and the listing, plus
 * assignments into variables. An expression goes from the listing's UTF-8 form through
 * ArgumentText into the program's bytes. ReadValue or Assign then hands it to the interpreter's
 * own reader by pointing RestOfLine at it. Every such read runs while an InterpreterState is
 * alive: it saves the interpreter's globals, turns errors into a recorded message through
 * Evaluating, and puts the globals back when it goes out of scope, so a value must be taken from
 * the registers before then.
 */
#include "debugger/examine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console_state.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/registration/function_names.h"
#include "core/registration/system_variable_names.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/planned_reads.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/area_variables.h"
#include "core/variables/arrays.h"
#include "core/variables/assignment.h"
#include "core/variables/variables.h"
#include "data/dbase/dbase_table.h"
#include "data/files/file_slots.h"
#include "debugger/session_state.h"
#include "platform/codepage.h"
#include "platform/user/windows/window.h"

namespace morven::debugger {
namespace {

// Everything reading an argument may change, kept while the debugger reads one of its
// own and put back after: the program goes on as if nobody had looked.
class InterpreterState {
 public:
  // Copies each global into its field before the read can change it, then prepares the read; the
  // destructor restores the same set.
  InterpreterState()
      : int_(IntValue),
        long_(LongValue),
        float_(FloatValue),
        string_(StringValue),
        type_(ValueType),
        separator_(ArgSeparator),
        list_end_(ArgListEnd),
        rest_(RestOfLine),
        token_(CommandToken),
        handled_(LineHandled),
        error_mode_(ErrorMode),
        error_state_(ErrorState),
        last_error_(LastErrorNumber),
        feed_(ActivePlanFeed),
        slots_(ArgSlots) {
    // Errors and warnings raise no box; the reader abandons the read instead.
    ErrorMode = -1;
    // ReadValue and Assign count a read as failed exactly when this is no longer 0 afterwards, so
    // it must start at 0.
    LastErrorNumber = 0;
    // The program's active plan feed is set aside during the read and put back by the destructor.
    ActivePlanFeed = nullptr;
    // With Evaluating set, the session's error hook stores the message in EvaluationError and
    // makes no stop.
    Evaluating = true;
  }
  // Puts every saved global back, so the registers, the reading position and the error state are
  // as the program left them; Evaluating ends false.
  ~InterpreterState() {
    IntValue = int_;
    LongValue = long_;
    FloatValue = float_;
    StringValue = string_;
    ValueType = type_;
    ArgSeparator = separator_;
    ArgListEnd = list_end_;
    RestOfLine = rest_;
    CommandToken = token_;
    LineHandled = handled_;
    ErrorMode = error_mode_;
    ErrorState = error_state_;
    LastErrorNumber = last_error_;
    ActivePlanFeed = feed_;
    ArgSlots = slots_;
    Evaluating = false;
  }
  // Copying is disabled: a copy would restore the same globals a second time when it is destroyed.
  InterpreterState(const InterpreterState&) = delete;
  InterpreterState& operator=(const InterpreterState&) = delete;

 private:
  int32_t int_, long_;
  double float_;
  ShortString string_;
  uint8_t type_;
  char separator_;
  bool list_end_;
  std::string_view rest_;
  uint8_t token_;
  bool handled_;
  int32_t error_mode_, error_state_, last_error_;
  PlanFeed* feed_;
  ArgumentSlots slots_;
};

// The unsigned cast keeps isalnum defined for code-page bytes above 0x7F, which a plain char may
// hold as negative values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// An expression as the listing writes it (UTF-8) in the bytes the reader takes:
// "@NAME(" becomes "@" and the function's code, "%{NAME}" the type character and the
// system variable's code.
std::optional<std::string> ArgumentText(const std::string& expression, std::string& error) {
  std::string text;
  // The conversion comes first because the reader works on code-page bytes; the scan below then
  // goes byte by byte over them.
  if (!platform::Utf8ToCp1252(expression, text)) {
    error = "the expression has characters the program's code page does not have";
    return std::nullopt;
  }
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Every double quote toggles the state, so an '@' or a '{' inside a string literal is copied
    // as it stands.
    if (c == '"') quoted = !quoted;
    // Example: "@ADD(I&,1)" becomes '@', ADD's code byte, then "I&,1)"; only the opening
    // parenthesis is dropped, and the closing one stays.
    if (!quoted && c == '@' && i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
      size_t end = i + 1;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      const std::string name = text.substr(i + 1, end - i - 1);
      const int code = FindFunctionByName(name);
      if (code < 0) {
        error = "no function @" + name;
        return std::nullopt;
      }
      out += '@';
      out += static_cast<char>(code);
      // The listing writes the call's "(" after the name; the program has the code alone.
      if (end < text.size() && text[end] == '(') ++end;
      // The value is end - 1 because the loop's ++i then moves on to end, the first character
      // after the name or its "(".
      i = end - 1;
      continue;
    }
    if (!quoted && (c == '$' || c == '%' || c == '&' || c == '!') && i + 1 < text.size() && text[i + 1] == '{') {
      const size_t close = text.find('}', i + 2);
      // Without a closing brace, the type character and "{" are copied as written and the reader
      // decides what they mean.
      if (close != std::string::npos) {
        const std::string name = text.substr(i + 2, close - i - 2);
        const int code = FindSystemVariableByName(name);
        if (code < 0) {
          error = "no system variable " + std::string(1, c) + "{" + name + "}";
          return std::nullopt;
        }
        out += c;
        out += static_cast<char>(code);
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// The registers' value as shown: by the value's type.
std::string ShownValue() { return ValueForTrace(ValueType, LongValue, FloatValue, StringValue.View()); }

// Reads `text` (program bytes) as one argument; false with `error` set when the read
// failed or warned.
bool ReadValue(const std::string& text, std::string& error) {
  // The reader takes its input from RestOfLine; ' ' is the context character passed for this
  // single argument.
  RestOfLine = text;
  EvaluationError.clear();
  try {
    ReadArgument(' ', kKindAny);
  } catch (const StatementAbandoned&) {}
  if (LastErrorNumber == 0) return true;
  error = EvaluationError;
  return false;
}

std::string UpperName(const std::string& expression) {
  // Blanks are trimmed and the text upper-cased, so "  a% " is looked up as "A%".
  ShortString name(TrimBlanks(expression));
  UpperText(name);
  return std::string(name.View());
}

bool IsPlainName(const std::string& name, char suffix) {
  // A plain name is at least one letter, digit or underscore followed by the suffix: "A%" passes,
  // while "A(1)%", "%" and "A%x" do not.
  if (name.size() < 2 || name.back() != suffix) return false;
  for (size_t i = 0; i + 1 < name.size(); ++i)
    if (!IsNameChar(name[i])) return false;
  return true;
}

// Every element of the newest array of that name, "NAME[i] = value" (at most 1000).
std::optional<std::vector<std::string>> ArrayLines(const std::string& name) {
  int32_t bounds[3];
  // The loops run every index from 0 to each bound inclusive; a later dimension whose bound is 0
  // is left out of the shown index.
  if (!NamedArrayBounds(name, bounds)) return std::nullopt;
  std::vector<std::string> lines;
  constexpr size_t kMostElements = 1000;
  for (int32_t i = 0; i <= bounds[0]; ++i)
    for (int32_t j = 0; j <= bounds[1]; ++j)
      for (int32_t k = 0; k <= bounds[2]; ++k) {
        // After 1000 elements a "..." line ends the list, so it holds at most 1001 lines.
        if (lines.size() == kMostElements) {
          lines.push_back("...");
          return lines;
        }
        // Example: bounds {2,0,0} give A%[0], A%[1] and A%[2]; bounds {1,1,0} give A%[0,0] through
        // A%[1,1].
        std::string element = name + "[" + std::to_string(i);
        if (bounds[1] > 0 || bounds[2] > 0) element += "," + std::to_string(j);
        if (bounds[2] > 0) element += "," + std::to_string(k);
        element += "]";
        // Each element is read as its own expression under its own saved state, so a failing
        // element shows its message and the rest still print.
        InterpreterState kept;
        std::string error;
        lines.push_back(element + " = " + (ReadValue(element, error) ? ShownValue() : error));
      }
  return lines;
}

// An area variable's bytes, 16 to a line with their characters (at most 4096).
std::optional<std::vector<std::string>> AreaLines(const std::string& name) {
  const AreaVariable* area = FindAreaVariable(name);
  if (area == nullptr) return std::nullopt;
  std::vector<std::string> lines{name + ": " + std::to_string(area->size) + " bytes"};
  // The dump stops at 4096 bytes, and a "..." line then follows.
  const int32_t shown = area->size < 4096 ? area->size : 4096;
  // A null block leaves only the size line.
  for (int32_t at = 0; at < shown && area->block != nullptr; at += 16) {
    char line[128];
    // Each line is a six-wide offset and a blank, then three characters per byte, so a full line
    // reaches n = 7 + 48 = 55.
    int n = std::snprintf(line, sizeof line, "%6d ", at);
    std::string characters;
    for (int32_t i = at; i < at + 16 && i < shown; ++i) {
      const uint8_t b = area->block[i];
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %02X", b);
      characters += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    }
    // A padding of 55 - n + 2 blanks puts the characters in one column: a full line gets 2 blanks,
    // and a last line of 5 bytes (n = 22) gets 35.
    lines.push_back(std::string(line) + std::string(3 * 16 + 7 - static_cast<size_t>(n) + 2, ' ') + characters);
  }
  if (shown < area->size) lines.push_back("...");
  return lines;
}

std::vector<std::string> RegisterLines(const std::string& which) {
  // The registers are read as they stand at the stop, with no saved state, so they show the
  // program's own last values.
  const std::vector<std::pair<std::string, std::string>> registers = {
      {"$int", std::to_string(IntValue)},     {"$long", std::to_string(LongValue)},
      {"$float", NumberForTrace(FloatValue)}, {"$string", QuotedForTrace(StringValue.View())},
      {"$type", std::to_string(ValueType)},
  };
  std::vector<std::string> lines;
  // "$registers" gives all five lines, a register's name gives one, and anything else gives none,
  // which PrintLines reports as an error.
  for (const auto& [name, value] : registers)
    if (which == "$registers" || which == name) lines.push_back(name + " = " + value);
  return lines;
}

}  // namespace

bool Evaluating = false;
std::string EvaluationError;

// A conversion error returns before any state is saved. ShownValue runs inside the return
// statement, before kept restores the registers.
std::optional<std::string> ValueOf(const std::string& expression, std::string& error) {
  std::optional<std::string> text = ArgumentText(expression, error);
  if (!text) return std::nullopt;
  InterpreterState kept;
  if (!ReadValue(*text, error)) return std::nullopt;
  return ShownValue();
}

std::vector<std::string> PrintLines(const std::string& expression, std::string& error) {
  const std::string trimmed(TrimBlanks(expression));
  // A "$" followed by "{" is a system variable and goes on as an expression; any other "$" form
  // names registers.
  if (!trimmed.empty() && trimmed.front() == '$' && trimmed.size() > 1 && trimmed[1] != '{') {
    std::vector<std::string> lines = RegisterLines(trimmed);
    if (lines.empty()) error = "no register " + trimmed + " ($registers, $int, $long, $float, $string, $type)";
    return lines;
  }
  const std::string name = UpperName(trimmed);
  // An area variable named NAME# dumps its bytes; when none exists, the name is read as an
  // expression.
  if (IsPlainName(name, '#'))
    if (std::optional<std::vector<std::string>> lines = AreaLines(name)) return *lines;
  // Only the suffix that ends the name can pass IsPlainName, so at most one turn of this loop does
  // any work.
  for (char suffix : {'%', '&', '!', '$'}) {
    if (!IsPlainName(name, suffix)) continue;
    std::string ignored;
    // The trial read's message is dropped; the final ValueOf below gives the error the user sees.
    if (ValueOf(name, ignored)) break;  // a scalar variable of that name comes first
    if (std::optional<std::vector<std::string>> lines = ArrayLines(name)) return *lines;
  }
  // This is reached for every other expression and for a plain name with no array; on failure the
  // result is empty and error is set.
  std::optional<std::string> value = ValueOf(trimmed, error);
  if (!value) return {};
  return {trimmed + " = " + *value};
}

bool Assign(const std::string& assignment, std::string& error) {
  // The first '=' splits the text, so the target cannot contain one while the value can.
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos) {
    error = "set needs TARGET = VALUE";
    return false;
  }
  std::optional<std::string> value = ArgumentText(assignment.substr(equals + 1), error);
  // The value is converted before the target, so when both fail, error holds the target's message.
  std::optional<std::string> target = ArgumentText(assignment.substr(0, equals), error);
  if (!value || !target) return false;
  const std::string statement = *target + "=" + *value;
  // The saved state restores the interpreter's globals afterwards, but the assignment to the
  // variable stays made.
  InterpreterState kept;
  RestOfLine = statement;
  EvaluationError.clear();
  try {
    AssignmentCommand();
  } catch (const StatementAbandoned&) {}
  if (LastErrorNumber == 0) return true;
  error = EvaluationError;
  return false;
}

std::vector<std::string> TableLines() {
  std::vector<std::string> lines;
  // Table slots 1 to 15 are checked, and empty ones give no line. Example: "#3  file name  record
  // 12 of 40, at end, indexed".
  for (int32_t n = 1; n <= 15; ++n) {
    const DbTable* t = TableInSlot(n);
    if (t == nullptr) continue;
    std::string line = "#" + std::to_string(n) + "  " + platform::Cp1252ToUtf8(t->file_name.View()) + "  record " +
                       std::to_string(t->record.number) + " of " + std::to_string(t->file->record_count);
    if (t->record.at_end) line += ", at end";
    if (t->index.active) line += ", indexed";
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> FileLines() {
  std::vector<std::string> lines;
  for (int n = 1; n <= kFileSlots; ++n) {
    FileSlot& slot = Slot(n);
    const char* state = slot.text.state == TextChannel::State::Reading   ? "text, reading"
                        : slot.text.state == TextChannel::State::Writing ? "text, writing"
                                                                         : nullptr;
    // A slot with both a text and a binary file open gives two lines.
    if (state != nullptr)
      lines.push_back("#" + std::to_string(n) + "  " + platform::Cp1252ToUtf8(slot.text.name) + "  " + state);
    if (slot.binary.file.IsOpen())
      lines.push_back("#" + std::to_string(n) + "  " + platform::Cp1252ToUtf8(slot.binary.name) + "  binary");
  }
  return lines;
}

std::vector<std::string> WindowLines() {
  std::vector<std::string> lines;
  auto add = [&lines](uint32_t window, const std::string& indent) {
    lines.push_back(indent + std::to_string(window) + "  " + platform::WindowClassName(window) + "  " +
                    QuotedForTrace(platform::WindowText(window)) +
                    (platform::IsWindowVisible(window) ? "" : "  (hidden)"));
  };
  // Without a main window nothing is listed; otherwise the main window comes first and its
  // children follow, indented by two blanks.
  if (!MainWindowExists()) return lines;
  add(MainWindow.handle, "");
  platform::EnumChildWindows(MainWindow.handle, [&](uint32_t child) {
    add(child, "  ");
    return true;
  });
  return lines;
}

std::vector<std::string> ListingLines(int32_t first, int32_t last, int32_t current) {
  std::vector<std::string> lines;
  // The range is clamped to 1..LineCount; when first ends above last, the list is empty.
  if (first < 1) first = 1;
  if (last > LineCount) last = LineCount;
  for (int32_t n = first; n <= last; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%s%4d  ", n == current ? "=>" : "  ", n);
    lines.push_back(number + ListedStatement(n));
  }
  return lines;
}

std::optional<int32_t> LineOf(const std::string& where) {
  const std::string text(TrimBlanks(where));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // Only text that is wholly a decimal number is taken as one; a number out of range gives
  // nothing, with no label lookup.
  if (end != nullptr && *end == '\0') {
    if (number < 1 || number > LineCount) return std::nullopt;
    return static_cast<int32_t>(number);
  }
  // A procedure's listing label: its first statement follows the line its call jumps to.
  if ((text[0] == 'L' || text[0] == 'l') && text.size() > 1) {
    const long line = std::strtol(text.c_str() + 1, &end, 10);
    if (end != nullptr && *end == '\0' && line >= 1 && line < LineCount) return static_cast<int32_t>(line) + 1;
  }
  // A subroutine's label (a REM line "REM name: ..."): its first statement follows.
  const int32_t label = LineOfLabel(text);
  // LineOfLabel gives 0 when no label matches; a label on the last line has no statement after it.
  if (label == 0 || label >= LineCount) return std::nullopt;
  return label + 1;
}

}  // namespace morven::debugger
