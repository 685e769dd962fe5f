// The standard dialogs a program opens with one call: the input box (and, built on
// the same template machinery, the list and edit box dialogs). Each is modal, owned by
// the main window, and leaves its outcome in DialogResult and the dialog registers.
// In a scripted run the script answers instead of a person; a headless run without an
// answer cancels; otherwise the dialog is a real one built from its template.
#include <functional>
#include <optional>
#include <string>

#include "console/main_window.h"
#include "core/number_text.h"
#include "core/text_ops.h"
#include "platform/automation/automation.h"
#include "platform/automation/dialog_script.h"
#include "platform/codepage.h"
#include "platform/user/control_messages.h"
#include "platform/user/modal_dialog.h"
#include "platform/user/window.h"
#include "ui/control_arguments.h"
#include "ui/dialog_state.h"
#include "ui/dialog_template.h"

namespace morven {
namespace {

using namespace platform;

using Outcome = std::optional<std::string>;  // Windows-1252; nothing when cancelled

std::string ToCp1252(const std::string& utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);
  return out;
}

// The owner of the runtime's dialogs: the main window while it exists.
uint32_t DialogOwner() { return MainWindow.created && IsWindow(MainWindow.handle) ? MainWindow.handle : 0; }

// The answer a scripted run gives, or the real dialog's; logged as `kind`. A scripted
// answer goes where a person's typing would, so the field's limit cuts it the same way.
Outcome Ask(std::string_view kind, std::string_view title, const std::function<Outcome()>& show_real,
            size_t field_limit = std::string::npos) {
  ScriptedDialog scripted = NextDialogAnswer(false);
  Outcome outcome;
  if (scripted.answered) {
    if (scripted.result) outcome = ToCp1252(*scripted.result).substr(0, field_limit);
  } else if (!IsHeadless()) {
    outcome = show_real();
  }
  LogDialog(kind, Cp1252ToUtf8(title), outcome ? Outcome(Cp1252ToUtf8(*outcome)) : std::nullopt);
  return outcome;
}

// Builds the runtime's template, owned by the main window, with its caption replaced;
// 0 when it cannot be built (the dialog then counts as cancelled).
uint32_t BuildDialog(const char* template_name, std::string_view caption) {
  const DialogTemplate* found = FindRuntimeTemplate(template_name);
  uint32_t dialog = found != nullptr ? CreateTemplateDialog(*found, DialogOwner()) : 0;
  if (dialog != 0) SetWindowText(dialog, caption);
  return dialog;
}

// Every dialog function ends so: the result register, and the main window's picture
// restored from its backing bitmap where the dialog covered it.
void Finish(bool confirmed) {
  DialogResult = confirmed ? kIdOkCommand : kIdCancelCommand;
  RefreshMainWindowAfterBox();
}

// The input field holds one character less than a short string, as its buffer did.
constexpr size_t kInputLimit = 254;

Outcome ShowInputBox(std::string_view prompt, std::string_view caption, std::string_view initial) {
  uint32_t dialog = BuildDialog("INPUT", caption);
  if (dialog == 0) return std::nullopt;
  SetWindowText(GetDlgItem(dialog, 100), prompt);
  uint32_t field = GetDlgItem(dialog, 101);
  uint32_t ok = GetDlgItem(dialog, kIdOkCommand);
  SendMessage(field, kEmLimitText, kInputLimit, 0);
  SetWindowText(field, initial.substr(0, kInputLimit));
  SendMessage(field, kEmSetSel, 0, -1);
  EnableWindow(ok, !initial.empty());
  Outcome outcome;
  RunModalDialog(dialog, DialogOwner(), 101, [&](uint32_t id, uint32_t code) {
    if (id == 101 && code == kEnChange) {
      EnableWindow(ok, !WindowText(field).empty());
    } else if (id == kIdOkCommand && IsWindowEnabled(ok)) {
      outcome = WindowText(field).substr(0, kInputLimit);
      EndDialog(dialog, kIdOkCommand);
    } else if (id == kIdCancelCommand) {
      EndDialog(dialog, kIdCancelCommand);
    }
  });
  return outcome;
}

// 0xA0: prompt, caption, default text. The confirmed text without blanks at its ends,
// with its integer prefix and float parse as the numeric forms; "" when cancelled.
void InputBoxFunction() {
  const ShortString prompt = ReadText(',');
  const ShortString caption = ReadText(',');
  const ShortString initial = ReadText(')');
  Outcome outcome = Ask(
      "input", caption.View(), [&] { return ShowInputBox(prompt.View(), caption.View(), initial.View()); },
      kInputLimit);
  std::string_view text;
  if (outcome) {
    text = TrimBlanks(*outcome);
    InputBoxText.Assign(text);
  }
  Finish(outcome.has_value());
  StringResult(text);
  IntValue = LongValue = IntegerPrefix(text);
  FloatValue = 0;
  FloatParse(text, FloatValue);
  ResultNumbersGiven = true;
}

constexpr FunctionEntry kStandardDialogs[] = {
    {0xA0, InputBoxFunction},
};

}  // namespace

std::span<const FunctionEntry> StandardDialogFunctions() { return kStandardDialogs; }

}  // namespace morven
