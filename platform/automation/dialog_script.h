#pragma once
// Shared by the standard dialogs: what the script says about the next dialog, and the
// dialog's log event.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/automation.h"

namespace morven::platform {

struct ScriptedDialog {
  bool answered = false;              // false: the script is exhausted
  std::optional<std::string> result;  // UTF-8 text, or nothing for "cancel"
  std::optional<ScriptLine> line;     // the line that answered, for ScriptLineDoesNotFit
  // The script goes on with "control" lines: they work the open dialog's controls as a
  // person would, so the dialog runs for real (also headless) and they answer it.
  bool by_controls = false;
};

// accepts_file: the dialog takes "file TEXT" lines (file and folder dialogs); the
// others take "text-answer TEXT". "cancel" fits every dialog; "wait" lets time pass.
// has_controls: the dialog is built of the runtime's controls, which "control" lines
// can work (they are then left in the script for the dialog's loop).
ScriptedDialog NextDialogAnswer(bool accepts_file, bool has_controls = false);

struct ScriptedMenu {
  bool answered = false;       // false: the script is exhausted
  std::optional<uint32_t> id;  // the chosen item, or nothing for "cancel"
};

// The answer to an open pop-up menu: "menu ID" chooses an item the menu offers,
// "cancel" dismisses; "wait" lets time pass.
ScriptedMenu NextMenuAnswer(const std::function<bool(uint32_t)>& offered);

void LogDialog(std::string_view kind, std::string_view title_utf8, const std::optional<std::string>& result_utf8);

}  // namespace morven::platform
