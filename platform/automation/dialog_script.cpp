/*
 * Reads the input script for a standard dialog or a pop-up menu. Lines are taken one by one:
 * "wait" lines pass time and check for a signal, and the first line that fits the open dialog or
 * menu becomes its answer. A line that does not fit goes to ScriptLineDoesNotFit. An exhausted
 * script comes back as a result whose answered is false. LogDialog writes the outcome as a
 * "dialog" event.
 */
#include "platform/automation/dialog_script.h"

#include "platform/automation/automation.h"
#include "platform/automation/run_end.h"
#include "platform/posix/host/clock.h"

namespace morven::platform {

namespace {

// A "wait" line while a dialog or menu waits for its answer: the time passes, and a
// signal during it ends the run before the answer is taken.
void Rest(const ScriptLine& line) {
  PassTime(static_cast<uint32_t>(line.number));
  EndRunIfSignalled();
}

}  // namespace

ScriptedDialog NextDialogAnswer(bool accepts_file, bool has_controls) {
  while (true) {
    const ScriptLine* next = PeekScriptLine();
    // The control line is only peeked, not taken, so the dialog's own loop performs it;
    // by_controls is set and answered stays false.
    if (next != nullptr && has_controls && next->verb == ScriptVerb::Control)
      return {false, std::nullopt, std::nullopt, true};
    auto line = NextScriptLine();
    if (!line) break;
    switch (line->verb) {
      case ScriptVerb::Wait: Rest(*line); continue;
      case ScriptVerb::Cancel: return {true, std::nullopt, *line};
      case ScriptVerb::File:
        if (accepts_file) return {true, line->text, *line};
        break;
      case ScriptVerb::TextAnswer:
        if (!accepts_file) return {true, line->text, *line};
        break;
      default: break;
    }
    ScriptLineDoesNotFit(*line, accepts_file   ? "a file dialog (file TEXT or cancel)"
                                : has_controls ? "a dialog (text-answer TEXT, cancel or control lines)"
                                               : "a dialog (text-answer TEXT or cancel)");
  }
  // Reached only when the script runs out: answered is false.
  return {};
}

ScriptedMenu NextMenuAnswer(const std::function<bool(uint32_t)>& offered) {
  while (auto line = NextScriptLine()) {
    switch (line->verb) {
      case ScriptVerb::Wait: Rest(*line); continue;
      case ScriptVerb::Cancel: return {true, std::nullopt};
      case ScriptVerb::Menu:
        // The ID is taken only when the open menu offers it; "menu 105" for a menu without item
        // 105 does not fit.
        if (offered(static_cast<uint32_t>(line->number))) return {true, static_cast<uint32_t>(line->number)};
        break;
      default: break;
    }
    ScriptLineDoesNotFit(*line, "a context menu (menu ID of one of its items, or cancel)");
  }
  return {};
}

void LogDialog(std::string_view kind, std::string_view title_utf8, const std::optional<std::string>& result_utf8) {
  LogEvent("{\"event\":\"dialog\",\"kind\":" + JsonString(kind) + ",\"title\":" + JsonString(title_utf8) +
           ",\"result\":" + (result_utf8 ? JsonString(*result_utf8) : std::string("null")) + "}");
}

}  // namespace morven::platform
