// The standard dialogs a program opens with one call: the input box (and, built on
// the same template machinery, the list and edit box dialogs). Each is modal, owned by
// the main window, and leaves its outcome in DialogResult and the dialog registers.
// In a scripted run the script answers instead of a person; a headless run without an
// answer cancels; otherwise the dialog is a real one built from its template.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "ui/standard_dialogs.h"

#include "console/main_window.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/values/number_text.h"
#include "core/values/text_ops.h"
#include "platform/codepage.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/run/automation_contract.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialogs/file_dialog.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/dialogs/modal_dialog.h"
#include "platform/user/input/user_driver.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"
#include "ui/dialog_template.h"
#include "ui/string_list.h"
#include "ui/ui_state.h"

namespace morven {
namespace {

using namespace platform;

using Outcome = std::optional<std::string>;  // Windows-1252; nothing when cancelled

// The owner of the runtime's dialogs: the main window while it exists.
uint32_t DialogOwner() { return MainWindow.created && IsWindow(MainWindow.handle) ? MainWindow.handle : 0; }

// What a "text-answer" line does to the dialog: the text it leads to (Windows-1252).
using ScriptedAnswer = std::function<std::string(const std::string& answer, const ScriptLine& line)>;

// The answer a scripted run gives, or the real dialog's; logged as `kind`.
Outcome Ask(std::string_view kind, std::string_view title, const ScriptedAnswer& take_answer,
            const std::function<Outcome()>& show_real) {
  const OwnDialogTurn turn = CurrentUserDriver().turn_of_own_dialog();
  Outcome outcome;
  if (turn.kind == OwnDialogTurn::Kind::Answer) outcome = take_answer(turn.text, *turn.line);
  else if (turn.kind == OwnDialogTurn::Kind::Run) outcome = show_real();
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

// The input and edit boxes: OK is enabled only while the field (101) is not empty and
// takes its text (at most `limit` bytes); Abbruch cancels. Every other command goes to
// `other`.
Outcome RunFieldDialog(uint32_t dialog, size_t limit, const DialogCommandHandler& other) {
  uint32_t field = GetDlgItem(dialog, 101);
  uint32_t ok = GetDlgItem(dialog, kIdOkCommand);
  EnableWindow(ok, !WindowText(field).empty());
  Outcome outcome;
  RunModalDialog(dialog, DialogOwner(), 101, [&](uint32_t id, uint32_t code) {
    if (id == 101 && code == kEnChange) EnableWindow(ok, !WindowText(field).empty());
    if (id == kIdOkCommand && IsWindowEnabled(ok)) {
      outcome = WindowText(field).substr(0, limit);
      EndDialog(dialog, kIdOkCommand);
    } else if (id == kIdCancelCommand) {
      EndDialog(dialog, kIdCancelCommand);
    } else if (other) {
      other(id, code);
    }
  });
  return outcome;
}

Outcome ShowInputBox(std::string_view prompt, std::string_view caption, std::string_view initial) {
  uint32_t dialog = BuildDialog("INPUT", caption);
  if (dialog == 0) return std::nullopt;
  SetWindowText(GetDlgItem(dialog, 100), prompt);
  uint32_t field = GetDlgItem(dialog, 101);
  SendMessage(field, kEmLimitText, kInputLimit, 0);
  SetWindowText(field, initial.substr(0, kInputLimit));
  SendMessage(field, kEmSetSel, 0, -1);
  return RunFieldDialog(dialog, kInputLimit, nullptr);
}

std::string SendTextOut(uint32_t control, uint32_t message, uint32_t wparam) {
  std::string text;
  SendTextMessage(control, message, wparam, text);
  return text;
}

// Style 1 to 8 selects "LISTBOX1" to "LISTBOX8"; anything else the small sorted one.
const char* ListTemplate(int32_t style) {
  static constexpr const char* kNames[] = {"LISTBOX1", "LISTBOX2", "LISTBOX3", "LISTBOX4",
                                           "LISTBOX5", "LISTBOX6", "LISTBOX7", "LISTBOX8"};
  return style >= 1 && style <= 8 ? kNames[style - 1] : "LISTBOX7";
}

// The list dialog with every StringList item in list order (a sorted template sorts
// them), scrolling sideways as far as 9 pixels per byte of the longest item.
uint32_t BuildListDialog(int32_t style, std::string_view caption) {
  uint32_t dialog = BuildDialog(ListTemplate(style), caption);
  if (dialog == 0) return 0;
  uint32_t list = GetDlgItem(dialog, 101);
  size_t longest = 0;
  for (int32_t i = 0; i <= string_list::Last(); ++i) {
    std::string item(string_list::Get(i)->View());
    longest = std::max(longest, item.size());
    SendTextMessage(list, kLbAddString, 0, item);
  }
  SendMessage(list, kLbSetHorizontalExtent, static_cast<uint32_t>(9 * longest), 0);
  return dialog;
}

// A scripted answer selects the first item equal to it, as a person's click would.
std::string SelectScriptedItem(int32_t style, std::string_view caption, const std::string& answer,
                               const ScriptLine& line) {
  uint32_t dialog = BuildListDialog(style, caption);
  uint32_t list = GetDlgItem(dialog, 101);
  int32_t count = dialog != 0 ? SendMessage(list, kLbGetCount, 0, 0) : 0;
  int32_t found = -1;
  for (int32_t i = 0; i < count && found < 0; ++i)
    if (SendTextOut(list, kLbGetText, static_cast<uint32_t>(i)) == answer) found = i;
  if (dialog != 0) DestroyWindow(dialog);
  if (found < 0) ScriptLineDoesNotFit(line, "a list box dialog with an item equal to the answer");
  ListDialogIndex = found;
  return answer;
}

Outcome ShowListDialog(int32_t style, std::string_view caption) {
  uint32_t dialog = BuildListDialog(style, caption);
  if (dialog == 0) return std::nullopt;
  uint32_t list = GetDlgItem(dialog, 101);
  std::string chosen;  // empty until an item is selected
  int32_t result = RunModalDialog(dialog, DialogOwner(), 101, [&](uint32_t id, uint32_t code) {
    if (id == 101 && (code == kLbnSelChange || code == kLbnDblClk)) {
      int32_t index = SendMessage(list, kLbGetCurSel, 0, 0);
      if (index >= 0) {
        ListDialogIndex = index;
        chosen = SendTextOut(list, kLbGetText, static_cast<uint32_t>(index));
      }
      if (code == kLbnDblClk) EndDialog(dialog, kIdOkCommand);
    } else if (id == kIdOkCommand || id == kIdCancelCommand) {
      EndDialog(dialog, static_cast<int32_t>(id));
    }
  });
  if (result != kIdOkCommand) return std::nullopt;
  return chosen;
}

// The edit field's text stays below this many bytes when it is filled.
constexpr size_t kEditFillLimit = 63999;
// The most lines a confirmed edit box hands to the StringList.
constexpr size_t kEditLinesTaken = 32767;
constexpr uint32_t kCopyButton = 102, kCutButton = 103, kPasteButton = 104;

// The StringList as the edit field shows it: the items with CR LF between them. An
// item (with its line break) that would take the text to the limit is left out;
// later, shorter ones still fit.
std::string StringListText() {
  std::string text;
  for (int32_t i = 0; i <= string_list::Last(); ++i) {
    std::string_view item = string_list::Get(i)->View();
    bool last = i == string_list::Last();
    if (text.size() + item.size() + (last ? 0 : 2) >= kEditFillLimit) continue;
    text.append(item);
    if (!last) text += "\r\n";
  }
  return text;
}

// The confirmed text becomes the StringList: one item per line, each cut to a short
// string; lines beyond what the list holds are dropped.
void ReplaceStringList(std::string_view text) {
  string_list::Clear();
  size_t start = 0;
  for (size_t taken = 0; taken < kEditLinesTaken; ++taken) {
    size_t end = text.find("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!string_list::Add(line.substr(0, kShortStringMax))) break;
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
}

// A scripted answer writes the line breaks of the whole text as the four characters
// \r\n; every other byte, backslashes included, is taken as written.
std::string ScriptedLines(std::string_view answer) {
  std::string text;
  for (size_t at; (at = answer.find("\\r\\n")) != std::string_view::npos; answer.remove_prefix(at + 4))
    text.append(answer.substr(0, at)).append("\r\n");
  return text.append(answer);
}

Outcome ShowEditDialog(int32_t style, std::string_view caption) {
  uint32_t dialog = BuildDialog(style == 2 ? "EDITBOX2" : "EDITBOX1", caption);
  if (dialog == 0) return std::nullopt;
  uint32_t field = GetDlgItem(dialog, 101);
  SetWindowText(field, StringListText());
  SendMessage(field, kEmSetSel, 0, -1);
  // Copying and cutting need a selection; one from 0 to 0 is none.
  auto update_clipboard_buttons = [&] {
    bool selected = SendMessage(field, kEmGetSel, 0, 0) != 0;
    EnableWindow(GetDlgItem(dialog, kCopyButton), selected);
    EnableWindow(GetDlgItem(dialog, kCutButton), selected);
  };
  update_clipboard_buttons();
  return RunFieldDialog(dialog, std::string::npos, [&](uint32_t id, uint32_t) {
    if (id == 101) update_clipboard_buttons();
    // The buttons work the field as its keyboard shortcuts would.
    if (id == kCopyButton) SendMessage(field, kWmCopy, 0, 0);
    if (id == kCutButton) SendMessage(field, kWmCut, 0, 0);
    if (id == kPasteButton) SendMessage(field, kWmPaste, 0, 0);
  });
}

// A file dialog's answer as the program gets it: without blanks at its ends; "" when
// cancelled.
std::string_view FileResult(const Outcome& outcome) {
  Finish(outcome.has_value());
  return outcome ? TrimBlanks(*outcome) : std::string_view();
}

// The save dialog's one filter entry: "*" and the name's extension as description and
// pattern ("*" alone for a name without one).
std::string ExtensionFilter(std::string_view name) {
  size_t last_part = name.find_last_of("\\/:");
  std::string_view base = last_part == std::string_view::npos ? name : name.substr(last_part + 1);
  size_t dot = base.rfind('.');
  std::string pattern = "*" + std::string(dot == std::string_view::npos ? std::string_view() : base.substr(dot));
  return pattern + "|" + pattern;
}

}  // namespace

// 0xD5: caption, text, style (Windows' button and icon bits). The chosen button's
// code goes to DialogResult.
void MessageBoxCommand() {
  const ShortString caption = ReadTextForm(',', kKindString);
  const ShortString text = ReadTextForm(',', kKindString);
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  DialogResult = MessageBox(text.View(), caption.View(), static_cast<uint32_t>(IntValue));
  RefreshMainWindowAfterBox();
}

// 0x7C: caption, style. 1 when confirmed (the StringList is then the field's lines),
// 0 when cancelled (the list unchanged).
void EditDialogFunction() {
  const ShortString caption = ReadTextForm(',', kKindString);
  int32_t style = ReadLongForm(')');
  Outcome outcome = Ask(
      "edit", caption.View(), [](const std::string& answer, const ScriptLine&) { return ScriptedLines(answer); },
      [&] { return ShowEditDialog(style, caption.View()); });
  if (outcome) ReplaceStringList(*outcome);
  Finish(outcome.has_value());
  IntegerResult(outcome ? 1 : 0);
}

// 0x9C: caption, style. The chosen item without blanks at its ends ("" when none was
// selected); "" when cancelled.
void ListDialogFunction() {
  const ShortString caption = ReadTextForm(',', kKindString);
  int32_t style = ReadLongForm(')');
  Outcome outcome = Ask(
      "list", caption.View(),
      [&](const std::string& answer, const ScriptLine& line) {
        return SelectScriptedItem(style, caption.View(), answer, line);
      },
      [&] { return ShowListDialog(style, caption.View()); });
  std::string_view text;
  if (outcome) {
    text = TrimBlanks(*outcome);
    LastSelection.Assign(text);
  }
  Finish(outcome.has_value());
  StringResult(text);
}

// 0x9E: caption, filter or initial file name (read raw: a path's backslashes stay). A
// second argument with "|" is a filter of description and pattern pairs, and the
// dialog starts without a name. The chosen path, also kept as LastSelection.
void FileOpenFunction() {
  const ShortString caption = ReadTextForm(',', kKindString);
  ReadArgument(')', kKindRawString);
  const ShortString second = StringValue;
  bool is_filter = second.View().find('|') != std::string_view::npos;
  Outcome outcome = ProgramFileDialog(FileDialogKind::Open, caption.View(), is_filter ? second.View() : "",
                                      is_filter ? "" : second.View());
  std::string_view text = FileResult(outcome);
  if (outcome) LastSelection.Assign(text);
  StringResult(text);
}

// 0x9F: caption, initial file name. The chosen path; LastSelection stays.
void FileSaveFunction() {
  const ShortString caption = ReadTextForm(',', kKindString);
  const ShortString name = ReadTextForm(')', kKindString);
  Outcome outcome = ProgramFileDialog(FileDialogKind::Save, caption.View(), ExtensionFilter(name.View()), name.View());
  StringResult(FileResult(outcome));
}

// 0xA0: prompt, caption, default text. The confirmed text without blanks at its ends,
// with its integer prefix and float parse as the numeric forms; "" when cancelled.
void InputBoxFunction() {
  const ShortString prompt = ReadTextForm(',', kKindString);
  const ShortString caption = ReadTextForm(',', kKindString);
  const ShortString initial = ReadTextForm(')', kKindString);
  // A scripted answer goes where a person's typing would: the field's limit cuts it.
  Outcome outcome = Ask(
      "input", caption.View(),
      [](const std::string& answer, const ScriptLine&) { return answer.substr(0, kInputLimit); },
      [&] { return ShowInputBox(prompt.View(), caption.View(), initial.View()); });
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

// 0xD1: caption. The chosen folder becomes the current directory; its path ends in "\".
void FolderFunction() {
  const ShortString caption = ReadTextForm(')', kKindString);
  Outcome outcome = ProgramFileDialog(FileDialogKind::Folder, caption.View(), "", "");
  Finish(outcome.has_value());
  std::string folder;
  if (outcome) {
    folder = *outcome;
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    ChangeDirectory(HostPath(folder));
  }
  StringResult(folder.substr(0, kShortStringMax));
}

}  // namespace morven
