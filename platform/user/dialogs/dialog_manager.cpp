// Keyboard navigation in dialogs (IsDialogMessage): Tab and Shift+Tab move between
// the controls with a tab stop, the arrow keys within a group, Enter presses the
// default button, Escape the cancel button, Alt+letter (and the letter alone when the
// focused control takes no characters) the control whose text has that mnemonic. Every
// other message for the dialog and its controls is translated and dispatched here, as
// Windows does.
#include <algorithm>

#include "platform/codepage.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/mnemonic.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

bool IsDescendant(uint32_t ancestor, uint32_t window) {
  for (WindowRecord* w = FindWindowRecord(window); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

bool Usable(const WindowRecord* w) { return w != nullptr && w->enabled && w->show_state != kSwHide; }

// The dialog's control that holds `window` (itself, or its ancestor below the dialog).
uint32_t ControlOf(uint32_t dialog, uint32_t window) {
  for (WindowRecord* w = FindWindowRecord(window); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->parent == dialog) return w->handle;
  return 0;
}

// The next (or previous) child after `from` that passes the test, wrapping round.
template <typename Test>
uint32_t NextChild(WindowRecord& dialog, uint32_t from, bool backwards, Test test) {
  const std::vector<uint32_t>& kids = dialog.children;
  auto n = static_cast<int64_t>(kids.size());
  if (n == 0) return 0;
  int64_t start = std::find(kids.begin(), kids.end(), from) - kids.begin();
  if (start == n) start = backwards ? 0 : n - 1;
  for (int64_t step = 1; step <= n; ++step) {
    int64_t i = ((start + (backwards ? -step : step)) % n + n) % n;
    WindowRecord* w = FindWindowRecord(kids[static_cast<size_t>(i)]);
    if (Usable(w) && test(*w)) return w->handle;
  }
  return 0;
}

uint32_t ButtonType(const WindowRecord& w) { return ClassStyleBits(w) & kBsTypeMask; }

bool IsPushButton(const WindowRecord& w) {
  return w.window_class->widget == WidgetKind::Button &&
         (ButtonType(w) == kBsPushButton || ButtonType(w) == kBsDefPushButton);
}

void FocusControl(uint32_t control) {
  SetFocus(control);
  if (FindControl(control, WidgetKind::Edit) != nullptr) SendMessage(control, kEmSetSel, 0, -1);
}

void Tab(WindowRecord& dialog, uint32_t focus, bool backwards) {
  uint32_t next =
      NextChild(dialog, focus, backwards, [](const WindowRecord& w) { return (w.style & kWsTabStop) != 0; });
  if (next != 0) FocusControl(next);
}

// The arrow keys move within the group of the focused control; an automatic radio
// button reached that way is checked.
void MoveInGroup(uint32_t focus, bool backwards) {
  WindowRecord* f = FindWindowRecord(focus);
  if (f == nullptr) return;
  std::vector<uint32_t> group = GroupOf(*f);
  auto n = static_cast<int64_t>(group.size());
  int64_t at = std::find(group.begin(), group.end(), focus) - group.begin();
  for (int64_t step = 1; step < n; ++step) {
    int64_t i = ((at + (backwards ? -step : step)) % n + n) % n;
    WindowRecord* w = FindWindowRecord(group[static_cast<size_t>(i)]);
    if (!Usable(w)) continue;
    FocusControl(w->handle);
    if (w->window_class->widget == WidgetKind::Button && ButtonType(*w) == kBsAutoRadioButton) ClickButton(w->handle);
    return;
  }
}

void PressDefault(WindowRecord& dialog, uint32_t focus) {
  WindowRecord* f = FindWindowRecord(focus);
  uint32_t button = f != nullptr && IsPushButton(*f) ? focus : 0;
  if (button == 0)
    button = NextChild(dialog, 0, false, [](const WindowRecord& w) {
      return w.window_class->widget == WidgetKind::Button && ButtonType(w) == kBsDefPushButton;
    });
  if (WindowRecord* b = FindWindowRecord(button)) {
    SendMessage(dialog.handle, kWmCommand, CommandParam(b->id, kBnClicked), static_cast<int32_t>(button));
    return;
  }
  SendMessage(dialog.handle, kWmCommand, kIdOkCommand, static_cast<int32_t>(GetDlgItem(dialog.handle, kIdOkCommand)));
}

bool WantsKey(uint32_t focus, uint32_t vk) {
  WindowRecord* f = FindWindowRecord(focus);
  if (f == nullptr) return false;
  WidgetKind kind = f->window_class->widget;
  bool arrows = vk == kVkUp || vk == kVkDown || vk == kVkLeft || vk == kVkRight;
  if (arrows)
    return kind == WidgetKind::Edit || kind == WidgetKind::ListBox || kind == WidgetKind::ComboBox ||
           kind == WidgetKind::ScrollBar;
  if (vk == kVkReturn)
    return kind == WidgetKind::Edit &&
           (ClassStyleBits(*f) & (kEsMultiLine | kEsWantReturn)) == (kEsMultiLine | kEsWantReturn);
  return false;
}

// True when the key was a navigation key and has been acted on.
bool Navigate(WindowRecord& dialog, const Message& m) {
  uint32_t focus = ControlOf(dialog.handle, GetFocus());
  auto vk = static_cast<uint8_t>(m.wparam);
  if (WantsKey(GetFocus(), vk)) return false;
  switch (vk) {
    case kVkTab: Tab(dialog, focus, IsKeyDown(kVkShift)); return true;
    case kVkReturn: PressDefault(dialog, focus); return true;
    case kVkEscape:
      SendMessage(dialog.handle, kWmCommand, kIdCancelCommand,
                  static_cast<int32_t>(GetDlgItem(dialog.handle, kIdCancelCommand)));
      return true;
    case kVkLeft:
    case kVkUp: MoveInGroup(focus, true); return focus != 0;
    case kVkRight:
    case kVkDown: MoveInGroup(focus, false); return focus != 0;
    default: return false;
  }
}

bool IsNavigationCharacter(uint32_t c) { return c == '\t' || c == '\r' || c == 0x1B; }

// Controls that take typed characters themselves; a letter typed into any other goes
// to the mnemonics.
bool WantsCharacters(uint32_t focus) {
  WindowRecord* f = FindWindowRecord(focus);
  if (f == nullptr) return false;
  WidgetKind kind = f->window_class->widget;
  return kind == WidgetKind::Edit || kind == WidgetKind::ListBox || kind == WidgetKind::ComboBox;
}

bool IsLabel(const WindowRecord& w) {
  return w.window_class->widget == WidgetKind::Static ||
         (w.window_class->widget == WidgetKind::Button && ButtonType(w) == kBsGroupBox);
}

// The control a mnemonic letter reaches: the first after the focused one, round the
// dialog, whose text has it. A label hands the focus on to the next control that is
// not one; a button is pressed, unless another button after it has the same letter:
// then the focus moves to it and the next press of the letter goes on.
bool FollowMnemonic(WindowRecord& dialog, uint32_t focus, uint8_t letter) {
  auto owns = [letter](const WindowRecord& w) { return ShowsMnemonics(w) && MnemonicOf(w.text) == letter; };
  uint32_t found = NextChild(dialog, focus, false, owns);
  WindowRecord* w = FindWindowRecord(found);
  if (w == nullptr) return false;
  if (IsLabel(*w)) {
    uint32_t next = NextChild(dialog, found, false, [](const WindowRecord& c) { return !IsLabel(c); });
    if (next != 0) FocusControl(next);
    return true;
  }
  const uint32_t another = NextChild(dialog, found, false, owns);
  FocusControl(found);
  if (another == found) {
    if (IsPushButton(*w))
      SendMessage(dialog.handle, kWmCommand, CommandParam(w->id, kBnClicked), static_cast<int32_t>(found));
    else ClickButton(found);
  }
  return true;
}

// True when the character went to a mnemonic. An Alt+letter nobody owns goes on to
// the window's default handling, which beeps.
bool Mnemonic(WindowRecord& dialog, const Message& m) {
  const bool alt = m.number == kWmSysChar;
  if (!alt && (m.number != kWmChar || WantsCharacters(GetFocus()))) return false;
  const auto c = static_cast<uint8_t>(Cp1252Upper(static_cast<char>(m.wparam)));
  if (c <= ' ') return false;
  return FollowMnemonic(dialog, ControlOf(dialog.handle, GetFocus()), c);
}

}  // namespace

bool IsDialogMessage(uint32_t dialog, const Message& m) {
  WindowRecord* d = FindWindowRecord(dialog);
  if (d == nullptr || (m.window != dialog && !IsDescendant(dialog, m.window))) return false;
  if (m.number == kWmKeyDown && Navigate(*d, m)) return true;
  if (Mnemonic(*d, m)) return true;
  if (m.number == kWmChar && IsNavigationCharacter(m.wparam) && !WantsKey(GetFocus(), m.wparam == '\r' ? kVkReturn : 0))
    return true;
  TranslateMessage(m);
  DispatchMessage(m);
  return true;
}

int32_t DefDlgProc(const Message& m) {
  if (m.number != kWmClose) return DefWindowProc(m);
  uint32_t cancel = GetDlgItem(m.window, kIdCancelCommand);
  PostMessage(Message{m.window, kWmCommand, CommandParam(kIdCancelCommand, kBnClicked), static_cast<int32_t>(cancel)});
  return 0;
}

}  // namespace morven::platform
