#pragma once
// The headless automation contract: MORVEN_HEADLESS, MORVEN_LOG (JSON Lines event
// log), MORVEN_INPUT (a script of user actions). docs/automation.md describes it;
// other programs depend on it byte for byte, so it only ever grows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morven::platform {

// Reads the environment once at start, before the program may change directory.
// A script that cannot be read or holds a malformed line ends the run (exit code 3).
void StartAutomation();

// The exit code of a run ended by a fatal error: MORVEN_ERROR_EXIT (0..255), else 0.
int FatalErrorExitCode();

// True when no visible window may appear: MORVEN_HEADLESS=1, or no display at all.
bool IsHeadless();

// JSON string literal of a UTF-8 text.
std::string JsonString(std::string_view utf8);

// Appends one event object (already serialised, without newline) to the log.
void LogEvent(const std::string& json_object);
void LogExit(int exit_code);
// The event of a dialog closed with a result (UTF-8), or cancelled (nothing).
void LogDialog(std::string_view kind, std::string_view title_utf8, const std::optional<std::string>& result_utf8);

enum class ScriptVerb { Answer, File, TextAnswer, Cancel, Type, Key, Click, Menu, Close, Wait, Control };

// What a "control ID ..." line does to the control.
enum class ControlAction { Click, Text, Select, DoubleClick, Check, Scroll };

struct ScriptLine {
  ScriptVerb verb;
  std::string text;      // file / text-answer / type (escapes resolved; UTF-8)
  int32_t number = 0;    // answer button code, key code, menu id, wait milliseconds, control id
  int32_t x = 0, y = 0;  // click position; a control line's item, state or scroll code and position
  ControlAction action = ControlAction::Click;
  bool right_button = false;
  int source_line = 0;  // line number in the script file
  std::string source;   // the line as written, for messages
};

bool HasScript();

// The text of a script line (UTF-8, with \xNN escapes standing for single bytes) as
// the program's Windows-1252 bytes: the one decoding every line that carries text goes
// through (type, control ... text, text-answer, file). Each character becomes its
// Windows-1252 byte, a byte that starts no UTF-8 character is taken as it is, and a
// character the code page lacks becomes "?", as Windows converts it.
std::string ScriptTextBytes(std::string_view utf8);

// Takes the next script line, or nothing when the script is exhausted (or absent).
std::optional<ScriptLine> NextScriptLine();
// The line NextScriptLine would give, left in the script; nullptr when exhausted.
const ScriptLine* PeekScriptLine();

// A consumed line that does not fit what the runtime waits for: reported on standard
// error, and the run ends with exit code 3.
[[noreturn]] void ScriptLineDoesNotFit(const ScriptLine& line, std::string_view waiting_for);

}  // namespace morven::platform
