/*
 * Holds the helpers the control procedures share: finding a window's record of a given widget
 * kind, posting notifications to the parent, and answering the text and font messages from the
 * record. Window text lives in the record and is mirrored to the host view as a title for a
 * top-level window or as control text for a child. GroupOf walks the sibling z-order by the group
 * style, and CompareIgnoringCase orders texts by their upper-cased bytes.
 */
#include "platform/user/controls/control_common.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/user/control_messages.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {

WindowRecord* FindControl(uint32_t handle, WidgetKind kind) {
  WindowRecord* w = FindWindowRecord(handle);
  return w != nullptr && w->window_class->widget == kind ? w : nullptr;
}

// Class styles sit in the low word, while window styles such as kWsGroup sit in the high word.
uint32_t ClassStyleBits(const WindowRecord& control) { return control.style & 0xFFFFu; }

void Notify(const WindowRecord& control, uint32_t code) {
  // A window with no parent has no one to tell.
  if (control.parent == 0) return;
  PostMessage(
      Message{control.parent, kWmCommand, CommandParam(control.id, code), static_cast<int32_t>(control.handle)});
}

void StoreWindowText(WindowRecord& window, std::string_view cp1252) {
  window.text.assign(cp1252);
  if (window.parent == 0) window.view->SetTitle(cp1252);
  else window.view->SetControlText(cp1252);
}

int32_t AnswerWindowText(std::string_view text, const Message& m) {
  if (m.number == kWmGetTextLength) return static_cast<int32_t>(text.size());
  // wParam is the buffer's size: room for wParam - 1 characters and the end.
  size_t room = m.wparam > 0 ? m.wparam - 1 : 0;
  text = text.substr(0, std::min(room, text.size()));
  // With no buffer, nothing is copied and the answer is 0.
  if (m.text == nullptr) return 0;
  m.text->assign(text);
  return static_cast<int32_t>(text.size());
}

bool AnswerCommonMessage(const Message& m, int32_t& result) {
  WindowRecord* w = FindWindowRecord(m.window);
  if (w == nullptr) return false;
  switch (m.number) {
    case kWmSetText:
      if (m.text != nullptr) StoreWindowText(*w, *m.text);
      // The answer is 1 only when a text came with the message.
      result = m.text != nullptr ? 1 : 0;
      return true;
    case kWmGetText:
    case kWmGetTextLength: result = AnswerWindowText(w->text, m); return true;
    case kWmSetFont:
      w->control.font = m.wparam;
      w->view->SetFont(m.wparam);
      result = 0;
      return true;
    case kWmGetFont: result = static_cast<int32_t>(w->control.font); return true;
    default: return false;
  }
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Upper-cases both bytes in Windows-1252 and compares them as unsigned, so bytes from 0x80 on
    // sort after ASCII.
    auto x = static_cast<uint8_t>(Cp1252Upper(a[i])), y = static_cast<uint8_t>(Cp1252Upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter one sorts first: "ab" against "ABC" gives
  // -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<uint32_t> GroupOf(WindowRecord& control) {
  std::vector<uint32_t>& siblings = ZOrderOf(control);
  auto self = std::find(siblings.begin(), siblings.end(), control.handle);
  auto first = self;
  // Walks back from the control itself until it finds a window with the group style; if none has
  // it, the walk stops at the first sibling. With siblings A (group), B, C and D (group), control
  // C gives A to C.
  while (first != siblings.begin()) {
    WindowRecord* w = FindWindowRecord(*first);
    if (w != nullptr && (w->style & kWsGroup) != 0) break;
    --first;
  }
  // Starts after the control, so the next group's leader is excluded from this group.
  auto last = self + 1;
  while (last != siblings.end()) {
    WindowRecord* w = FindWindowRecord(*last);
    if (w != nullptr && (w->style & kWsGroup) != 0) break;
    ++last;
  }
  return std::vector<uint32_t>(first, last);
}

}  // namespace morven::platform
