/*
 * Reads the automation environment once at start, parses the MORVEN_INPUT script into a queue of
 * ScriptLine records, and hands that queue to the runtime one line at a time. StartAutomation
 * fixes the start directory first, so every relative path variable resolves against it. It then
 * sets the headless flag, log stream, fatal exit code, script, tracing, profile path and debug
 * settings, all held in globals of this file. A malformed setting or script line ends the process
 * with exit code 3 before the program runs. The log functions write one JSON object per line and
 * do nothing when MORVEN_LOG was not set.
 */
#include "platform/run/automation_contract.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/run_end.h"
#include "platform/run/snapshot.h"
#include "platform/run/trace.h"

namespace morven::platform {
namespace {

// Set only by StartAutomation; the accessors below only read it afterwards.
bool g_headless = false;
// Either stderr (MORVEN_LOG "-") or a file opened for appending, which is not closed here; nullptr
// turns every log call into a no-op.
FILE* g_log = nullptr;
// True once a script file was opened, even if it held no action lines, so HasScript can be true
// while the queue is empty.
bool g_have_script = false;
int g_fatal_error_exit = 0;
// Parsed lines in file order; NextScriptLine pops from the front.
std::deque<ScriptLine> g_script;

// Ends through EndProcess, not AbortRun, so no registered abort handler runs; exit steps and the
// exit log event still do.
[[noreturn]] void AutomationFailure(const std::string& message) {
  Diagnose("%s", message.c_str());
  EndProcess(3);
}

// Button names of the "answer" line and their codes.
struct ButtonName {
  const char* name;
  int32_t code;
};
// The codes match the numeric range 1..7 that an answer line may give instead of a name.
constexpr ButtonName kButtons[] = {{"OK", 1},     {"CANCEL", 2}, {"ABORT", 3}, {"RETRY", 4},
                                   {"IGNORE", 5}, {"YES", 6},    {"NO", 7}};

// strtoll with base 0 accepts decimal, 0x hex and leading-zero octal ("010" is 8), and the whole
// text must be consumed. The upper bound of UINT32_MAX lets unsigned hex be written, and the cast
// wraps it, so "0xFFFFFFFF" gives -1.
bool ParseNumber(std::string_view text, int32_t& out) {
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 0);  // decimal or 0x..
  if (errno != 0 || end == s.c_str() || *end != '\0' || v < INT32_MIN || v > UINT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Resolves the C escapes of a "type" line: \r \n \b \t \\ \xNN.
bool UnescapeTyped(std::string_view in, std::string& out) {
  // Appends to out without clearing it. A lone trailing backslash, an unknown escape or a \x
  // without two following characters fails the whole line; the text a\tb yields a, a tab and b.
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= in.size()) return false;
    switch (in[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 'b': out += '\b'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // i indexes the x, so both digits at i+1 and i+2 must lie inside the text; after the byte
        // is appended, i skips them and the loop increment moves past the second.
        if (i + 2 >= in.size()) return false;
        int32_t v = 0;
        // Prefixing 0x makes ParseNumber read the two characters as hex; a sign or space among
        // them leaves text unconsumed and the parse fails.
        if (!ParseNumber("0x" + std::string(in.substr(i + 1, 2)), v)) return false;
        out += static_cast<char>(v);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "control ID click" / "text TEXT" / "select N" / "dblclick N" / "check 0|1" /
// "scroll CODE [POS]".
bool ParseControlLine(const std::string& rest, ScriptLine& line) {
  // The control id goes in number, and the action's argument goes in x and y.
  line.verb = ScriptVerb::Control;
  size_t space = rest.find(' ');
  // A control line needs an id followed by an action, so text with no space after the id fails
  // here.
  if (space == std::string::npos || !ParseNumber(rest.substr(0, space), line.number)) return false;
  std::string tail = rest.substr(space + 1);
  size_t gap = tail.find(' ');
  std::string action = tail.substr(0, gap);
  // Everything after the action's first space is its argument, kept with its inner spaces for the
  // text action.
  std::string argument = gap == std::string::npos ? "" : tail.substr(gap + 1);
  if (action == "click") {
    line.action = ControlAction::Click;
    return argument.empty();
  }
  if (action == "text") {
    line.action = ControlAction::Text;
    return UnescapeTyped(argument, line.text);
  }
  if (action == "select" || action == "dblclick") {
    line.action = action == "select" ? ControlAction::Select : ControlAction::DoubleClick;
    return ParseNumber(argument, line.x) && line.x >= 0;
  }
  if (action == "check") {
    line.action = ControlAction::Check;
    // Only the literal 0 or 1 passes, so "01" or "0x1" fail even though ParseNumber alone would
    // read them.
    return (argument == "0" || argument == "1") && ParseNumber(argument, line.x);
  }
  if (action == "scroll") {
    line.action = ControlAction::Scroll;
    char code[32], position[32], extra[2];
    // The third %1s field only detects a stray extra token: if sscanf fills it, n is 3 and the
    // line fails.
    int n = std::sscanf(argument.c_str(), "%31s %31s %1s", code, position, extra);
    if (n < 1 || n > 2 || !ParseNumber(code, line.x) || line.x < 0 || line.x > 8) return false;
    // Example: "scroll 4 120" gives x 4 and y 120, while "scroll 4" and "scroll 2 10" both fail
    // the next check.
    bool thumb = line.x == 4 || line.x == 5;
    if (thumb != (n == 2)) return false;  // a position goes with the thumb codes only
    return n == 1 || ParseNumber(position, line.y);
  }
  return false;
}

bool ParseScriptLine(const std::string& raw, ScriptLine& line) {
  // The verb is the text before the first space; with no space the whole line is the verb and rest
  // is empty.
  size_t space = raw.find(' ');
  std::string verb = raw.substr(0, space);
  std::string rest = space == std::string::npos ? "" : raw.substr(space + 1);
  if (verb == "answer") {
    line.verb = ScriptVerb::Answer;
    // Names compare case-insensitively, so "answer yes" gives 6; anything else must be a number
    // from 1 to 7.
    for (const auto& b : kButtons)
      if (Upper(rest) == b.name) {
        line.number = b.code;
        return true;
      }
    return ParseNumber(rest, line.number) && line.number >= 1 && line.number <= 7;
  }
  if (verb == "file") {
    line.verb = ScriptVerb::File;
    // File and text-answer lines keep the rest verbatim: no escapes are resolved here and an empty
    // rest is accepted.
    line.text = rest;
    return true;
  }
  if (verb == "text-answer") {
    line.verb = ScriptVerb::TextAnswer;
    line.text = rest;
    return true;
  }
  if (verb == "cancel") {
    line.verb = ScriptVerb::Cancel;
    return rest.empty();
  }
  if (verb == "type") {
    line.verb = ScriptVerb::Type;
    return UnescapeTyped(rest, line.text);
  }
  if (verb == "key") {
    line.verb = ScriptVerb::Key;
    // Key codes must fit in one byte, 0..255.
    return ParseNumber(rest, line.number) && line.number >= 0 && line.number <= 255;
  }
  if (verb == "menu") {
    line.verb = ScriptVerb::Menu;
    // Any number that parses is taken as a menu id, negative ones included.
    return ParseNumber(rest, line.number);
  }
  if (verb == "close") {
    line.verb = ScriptVerb::Close;
    return rest.empty();
  }
  if (verb == "wait") {
    line.verb = ScriptVerb::Wait;
    // Zero is allowed; a negative wait fails.
    return ParseNumber(rest, line.number) && line.number >= 0;
  }
  if (verb == "control") return ParseControlLine(rest, line);
  if (verb == "click") {
    line.verb = ScriptVerb::Click;
    char x[32], y[32], button[32];
    // Needs at least x and y; an optional third token must be left or right, and left leaves
    // right_button false, so "click 10 20 right" sets it.
    int n = std::sscanf(rest.c_str(), "%31s %31s %31s", x, y, button);
    if (n < 2 || !ParseNumber(x, line.x) || !ParseNumber(y, line.y)) return false;
    if (n == 3) {
      if (std::strcmp(button, "right") == 0) line.right_button = true;
      else if (std::strcmp(button, "left") != 0) return false;
    }
    return true;
  }
  return false;
}

void LoadScript(const std::string& path) {
  // Binary mode keeps the bytes as written; the CR of CRLF lines is stripped by hand below.
  std::ifstream in(path, std::ios::binary);
  if (!in) AutomationFailure("cannot read MORVEN_INPUT script " + path + ": " + std::strerror(errno));
  g_have_script = true;
  std::string raw;
  // Counts every physical line, comments and blanks included, so messages point at the right line
  // of the file.
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Blank lines and lines whose first character is # are skipped; a # later in a line stays part
    // of it.
    if (raw.empty() || raw[0] == '#') continue;
    ScriptLine line;
    line.source_line = number;
    line.source = raw;
    if (!ParseScriptLine(raw, line))
      AutomationFailure("MORVEN_INPUT line " + std::to_string(number) + " is not a valid script line: " + raw);
    g_script.push_back(std::move(line));
  }
}

// A variable's number, or `otherwise` when it is not set or no number.
int64_t NumberVariable(const char* name, int64_t otherwise) {
  // Decimal only; a trailing character, as in "12x", falls back to otherwise.
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return otherwise;
  char* end = nullptr;
  const long long number = std::strtoll(value, &end, 10);
  return end != nullptr && *end == '\0' ? number : otherwise;
}

// A variable naming a file, from the start directory; empty when it is not set.
std::string PathVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? StartRelativePath(value) : std::string();
}

}  // namespace

void StartAutomation() {
  // Must come first: each StartRelativePath below depends on the remembered directory, and
  // StartSnapshots also registers its exit steps.
  RememberStartDirectory();
  StartSnapshots();

  const char* headless = std::getenv("MORVEN_HEADLESS");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Without a non-empty DISPLAY or WAYLAND_DISPLAY no window can show, so the run is headless
  // whatever MORVEN_HEADLESS says.
  bool no_display = (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
  // MORVEN_HEADLESS forces headless only when it is exactly "1"; any other value leaves the
  // decision to the display check.
  g_headless = (headless != nullptr && std::strcmp(headless, "1") == 0) || no_display;

  if (const char* log = std::getenv("MORVEN_LOG"); log != nullptr && *log != '\0') {
    if (std::strcmp(log, "-") == 0) {
      g_log = stderr;
    } else {
      std::string path = StartRelativePath(log);
      // Opened for appending, so several runs can share one log file.
      g_log = std::fopen(path.c_str(), "ab");
      if (g_log == nullptr) AutomationFailure("cannot open MORVEN_LOG " + path + ": " + std::strerror(errno));
    }
  }
  if (const char* code = std::getenv("MORVEN_ERROR_EXIT"); code != nullptr && *code != '\0') {
    int32_t value = 0;
    // ParseNumber also takes hex, so "0x10" is exit code 16.
    if (!ParseNumber(code, value) || value < 0 || value > 255)
      AutomationFailure(std::string("MORVEN_ERROR_EXIT must be an exit code from 0 to 255, not ") + code);
    g_fatal_error_exit = value;
  }
  if (const char* input = std::getenv("MORVEN_INPUT"); input != nullptr && *input != '\0')
    LoadScript(StartRelativePath(input));
  if (const char* channels = std::getenv("MORVEN_TRACE"); channels != nullptr && *channels != '\0')
    if (std::optional<std::string> error = StartTracing(channels, PathVariable("MORVEN_TRACE_FILE")))
      AutomationFailure(*error);
  // An unset MORVEN_PROFILE stores an empty path.
  SetProfileFilePath(PathVariable("MORVEN_PROFILE"));
  if (const char* debug = std::getenv("MORVEN_DEBUG"); debug != nullptr && *debug != '\0') {
    DebugSettings settings;
    settings.batch_path = PathVariable("MORVEN_DEBUG_BATCH");
    // Unset or non-numeric sequence variables fall back to 0 for the launch and 1 for the next
    // sequence number.
    settings.launch_seq = NumberVariable("MORVEN_DEBUG_LAUNCH_SEQ", 0);
    settings.next_seq = NumberVariable("MORVEN_DEBUG_SEQ", 1);
    settings.stop_on_entry = NumberVariable("MORVEN_DEBUG_STOP_ON_ENTRY", 0) != 0;
    settings.listing = PathVariable("MORVEN_DEBUG_LISTING");
    if (std::optional<std::string> error = StartDebugSession(debug, settings)) AutomationFailure(*error);
  }
  // These belong to this run: a program it starts (another morvrun, say) does not
  // inherit them, so it neither writes into the same trace or profile nor takes the
  // debugger's input.
  for (const char* name :
       {"MORVEN_TRACE", "MORVEN_TRACE_FILE", "MORVEN_PROFILE", "MORVEN_DEBUG", "MORVEN_DEBUG_BATCH",
        "MORVEN_DEBUG_LAUNCH_SEQ", "MORVEN_DEBUG_SEQ", "MORVEN_DEBUG_STOP_ON_ENTRY", "MORVEN_DEBUG_LISTING"})
    unsetenv(name);
}

bool IsHeadless() { return g_headless; }

int FatalErrorExitCode() { return g_fatal_error_exit; }

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

void LogEvent(const std::string& json_object) {
  if (g_log == nullptr) return;
  std::fputs(json_object.c_str(), g_log);
  std::fputc('\n', g_log);
  // Flushed after each event so the log holds every event written so far even if the process is
  // cut off.
  std::fflush(g_log);
}

void LogExit(int exit_code) { LogEvent("{\"event\":\"exit\",\"code\":" + std::to_string(exit_code) + "}"); }

// A cancelled dialog logs "result":null rather than an empty string, so the two cases stay
// distinct.
void LogDialog(std::string_view kind, std::string_view title_utf8, const std::optional<std::string>& result_utf8) {
  LogEvent("{\"event\":\"dialog\",\"kind\":" + JsonString(kind) + ",\"title\":" + JsonString(title_utf8) +
           ",\"result\":" + (result_utf8 ? JsonString(*result_utf8) : std::string("null")) + "}");
}

bool HasScript() { return g_have_script; }

// The pointer stays valid only until the next NextScriptLine call.
const ScriptLine* PeekScriptLine() { return g_script.empty() ? nullptr : &g_script.front(); }

std::optional<ScriptLine> NextScriptLine() {
  if (g_script.empty()) return std::nullopt;
  // Moved out before pop_front, which destroys the front element.
  ScriptLine line = std::move(g_script.front());
  g_script.pop_front();
  return line;
}

void ScriptLineDoesNotFit(const ScriptLine& line, std::string_view waiting_for) {
  Diagnose("MORVEN_INPUT line %d \"%s\" does not fit: the program waits for %.*s", line.source_line,
           line.source.c_str(), static_cast<int>(waiting_for.size()), waiting_for.data());
  // Ends through AbortRun, unlike start-up failures, so the runtime's registered shutdown runs
  // before the process exits with 3.
  AbortRun(3);
}

std::string ScriptTextBytes(std::string_view utf8) {
  std::string bytes;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t start = pos;
    // DecodeUtf8 advances pos past the character it read.
    char32_t code = DecodeUtf8(utf8, pos);
    // An invalid sequence contributes exactly its first byte, and decoding resumes at the next
    // byte whatever DecodeUtf8 did to pos.
    if (code == kBadUtf8) {
      bytes += utf8[start];
      pos = start + 1;
      continue;
    }
    int byte = UnicodeToCp1252(code);
    // A negative result means the code page has no byte for the character.
    bytes += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace morven::platform
