// "EDIT": single-line and multi-line edit fields. The window text is the contents;
// lines of a multi-line field are separated by CR LF.
#include <algorithm>

#include "platform/user/clipboard.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"

namespace morven::platform {
namespace {

constexpr char kLineBreak[] = "\r\n";

bool IsMultiLine(const WindowRecord& e) { return (ClassStyleBits(e) & kEsMultiLine) != 0; }

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(kLineBreak, start)) != std::string_view::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The contents changed: the host shows them, the parent hears of it.
void ContentsChanged(WindowRecord& e) {
  e.view->SetControlText(e.text);
  Notify(e, kEnUpdate);
  Notify(e, kEnChange);
}

void Select(WindowRecord& e, int32_t start, int32_t end) {
  auto size = static_cast<int32_t>(e.text.size());
  if (start < 0) {  // -1 removes the selection
    start = end = std::clamp(e.control.sel_end, 0, size);
  } else if (end < 0) {
    end = size;
  }
  e.control.sel_start = std::clamp(std::min(start, end), 0, size);
  e.control.sel_end = std::clamp(std::max(start, end), 0, size);
  e.view->SetEditSelection(e.control.sel_start, e.control.sel_end);
}

// Replaces the selection with the text, within the field's limit.
void ReplaceSelection(WindowRecord& e, std::string_view inserted) {
  Select(e, e.control.sel_start, e.control.sel_end);
  size_t from = static_cast<size_t>(e.control.sel_start), to = static_cast<size_t>(e.control.sel_end);
  std::string text = e.text.substr(0, from) + std::string(inserted) + e.text.substr(to);
  if (e.control.text_limit > 0 && text.size() > static_cast<size_t>(e.control.text_limit)) return;
  e.text = text;
  auto caret = static_cast<int32_t>(from + inserted.size());
  e.control.sel_start = e.control.sel_end = caret;
  ContentsChanged(e);
  e.view->SetEditSelection(caret, caret);
}

// A character typed into the field (WM_CHAR): printable ones replace the selection,
// Backspace takes the one before the caret, Enter makes a new line in a multi-line
// field that wants it.
void TypeCharacter(WindowRecord& e, uint32_t code) {
  if (code == kVkBack) {
    if (e.control.sel_start == e.control.sel_end && e.control.sel_start > 0) {
      int32_t back =
          e.control.sel_start >= 2 && e.text.compare(static_cast<size_t>(e.control.sel_start) - 2, 2, kLineBreak) == 0
              ? 2
              : 1;
      e.control.sel_start -= back;
    }
    ReplaceSelection(e, "");
    return;
  }
  if (code == '\r') {
    if (IsMultiLine(e) && (ClassStyleBits(e) & kEsWantReturn) != 0) ReplaceSelection(e, kLineBreak);
    return;
  }
  if (code < 0x20) return;
  char c = static_cast<char>(code);
  ReplaceSelection(e, std::string_view(&c, 1));
}

int32_t LineCount(const WindowRecord& e) { return static_cast<int32_t>(LinesOf(e.text).size()); }

std::string_view SelectedText(const WindowRecord& e) {
  auto start = static_cast<size_t>(std::clamp<int32_t>(e.control.sel_start, 0, static_cast<int32_t>(e.text.size())));
  auto end = static_cast<size_t>(std::clamp<int32_t>(e.control.sel_end, 0, static_cast<int32_t>(e.text.size())));
  return std::string_view(e.text).substr(start, end > start ? end - start : 0);
}

// Copying replaces what the clipboard held; an empty selection copies nothing.
void CopySelection(const WindowRecord& e) {
  std::string_view selected = SelectedText(e);
  if (selected.empty()) return;
  EmptyClipboard();
  SetClipboardText(selected);
}

// The clipboard's text replaces the selection: up to its terminating zero, and in a
// single-line field only its first line.
void Paste(WindowRecord& e) {
  std::optional<std::string> text = ClipboardText();
  if (!text) return;
  std::string_view pasted = std::string_view(*text).substr(0, text->find('\0'));
  if (!IsMultiLine(e)) pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
  ReplaceSelection(e, pasted);
}

// The offset in the contents of a position the view counts in characters, where a
// line break (CR LF in the contents) is one.
int32_t ContentsOffsetOf(std::string_view text, int32_t shown) {
  size_t at = 0;
  for (int32_t n = 0; n < shown && at < text.size(); ++n) at += text.compare(at, 2, kLineBreak) == 0 ? 2 : 1;
  return static_cast<int32_t>(at);
}

}  // namespace

void ClickEdit(uint32_t edit, int32_t x, int32_t y) {
  WindowRecord* e = FindControl(edit, WidgetKind::Edit);
  if (e == nullptr) return;
  const int32_t shown = e->view->CaretAt(x, y);
  if (shown < 0) return;
  const int32_t caret = ContentsOffsetOf(e->text, shown);
  Select(*e, caret, caret);
}

void ReplaceEditText(uint32_t edit, const std::string& cp1252) {
  WindowRecord* e = FindControl(edit, WidgetKind::Edit);
  if (e == nullptr || e->text == cp1252) return;
  e->text = cp1252;
  if (e->control.text_limit > 0 && e->text.size() > static_cast<size_t>(e->control.text_limit))
    e->text.resize(static_cast<size_t>(e->control.text_limit));
  e->control.sel_start = e->control.sel_end = static_cast<int32_t>(e->text.size());
  ContentsChanged(*e);
}

void NoteEditSelection(uint32_t edit, int32_t start, int32_t end) {
  WindowRecord* e = FindControl(edit, WidgetKind::Edit);
  if (e == nullptr) return;
  const auto size = static_cast<int32_t>(e->text.size());
  e->control.sel_start = std::clamp(ContentsOffsetOf(e->text, std::min(start, end)), 0, size);
  e->control.sel_end = std::clamp(ContentsOffsetOf(e->text, std::max(start, end)), 0, size);
}

namespace {

// The start and the end of the line holding `at` (contents offsets; lines end in CR LF).
int32_t LineStart(const std::string& text, int32_t at) {
  size_t from = text.rfind(kLineBreak, at >= 2 ? static_cast<size_t>(at) - 2 : std::string::npos);
  return at < 2 || from == std::string::npos ? 0 : static_cast<int32_t>(from + 2);
}
int32_t LineEnd(const std::string& text, int32_t at) {
  size_t to = text.find(kLineBreak, static_cast<size_t>(at));
  return to == std::string::npos ? static_cast<int32_t>(text.size()) : static_cast<int32_t>(to);
}

// The caret keys of an edit field (Home, End, Left, Right, Delete), as the field's own
// procedure answers them: a key a person pressed may reach the runtime's queue rather
// than the toolkit's widget (behind another key that waits there), and must move the
// caret all the same, in order with the characters around it. Shift extends the
// selection from its anchor. False for other keys.
bool MoveCaret(WindowRecord& e, uint32_t vk) {
  const int32_t size = static_cast<int32_t>(e.text.size());
  const bool extend = IsKeyDown(kVkShift);
  const int32_t caret = e.control.sel_end, anchor = extend ? e.control.sel_start : -1;
  auto step = [&](int32_t from, int32_t by) {
    int32_t to = std::clamp(from + by, 0, size);
    if (to > 0 && to < size && e.text.compare(static_cast<size_t>(to) - 1, 2, kLineBreak) == 0) to += by;
    return std::clamp(to, 0, size);
  };
  int32_t to = caret;
  switch (vk) {
    case kVkHome: to = LineStart(e.text, caret); break;
    case kVkEnd: to = LineEnd(e.text, caret); break;
    case kVkLeft:
      to = !extend && e.control.sel_start != e.control.sel_end ? e.control.sel_start : step(caret, -1);
      break;
    case kVkRight: to = !extend && e.control.sel_start != e.control.sel_end ? caret : step(caret, 1); break;
    case kVkDelete:
      if (e.control.sel_start == e.control.sel_end) Select(e, caret, step(caret, 1));
      ReplaceSelection(e, "");
      return true;
    default: return false;
  }
  if (anchor >= 0) {
    e.control.sel_start = std::min(anchor, to);
    e.control.sel_end = std::max(anchor, to);
    e.view->SetEditSelection(anchor, to);
  } else {
    Select(e, to, to);
  }
  return true;
}

}  // namespace

int32_t EditProcedure(const Message& m) {
  WindowRecord* e = FindControl(m.window, WidgetKind::Edit);
  if (e == nullptr) return DefWindowProc(m);
  int32_t result = 0;
  switch (m.number) {
    case kWmChar: TypeCharacter(*e, m.wparam); return 0;
    case kWmKeyDown:
      if (MoveCaret(*e, m.wparam)) return 0;
      break;
    case kWmSetFocus: Notify(*e, kEnSetFocus); return 0;
    case kWmKillFocus: Notify(*e, kEnKillFocus); return 0;
    case kEmGetLineCount: return LineCount(*e);
    case kEmGetLine: {
      std::vector<std::string_view> lines = LinesOf(e->text);
      if (m.wparam >= lines.size()) return 0;
      if (m.text != nullptr) m.text->assign(lines[m.wparam]);
      return static_cast<int32_t>(lines[m.wparam].size());
    }
    case kEmSetSel: Select(*e, static_cast<int32_t>(m.wparam), m.lparam); return 0;
    case kEmGetSel: return static_cast<int32_t>(PointParam(e->control.sel_start, e->control.sel_end));
    case kEmLimitText:
      e->control.text_limit = static_cast<int32_t>(std::min<uint32_t>(m.wparam, 0x7FFFFFFE));
      e->view->SetTextLimit(e->control.text_limit);
      return 0;
    case kWmCopy: CopySelection(*e); return 0;
    case kWmCut:
      CopySelection(*e);
      if (!SelectedText(*e).empty()) ReplaceSelection(*e, "");
      return 0;
    case kWmClear:
      if (!SelectedText(*e).empty()) ReplaceSelection(*e, "");
      return 0;
    case kWmPaste: Paste(*e); return 0;
    case kEmReplaceSel:
      if (m.text != nullptr) ReplaceSelection(*e, *m.text);
      return 0;
    case kWmSetText:
      if (m.text == nullptr) return 0;
      // A single-line field tells its parent of the new text as of any change; a
      // multi-line one does not.
      e->text = *m.text;
      e->control.sel_start = e->control.sel_end = 0;
      if (IsMultiLine(*e)) e->view->SetControlText(e->text);
      else ContentsChanged(*e);
      return 1;
    default: break;
  }
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
