#include "platform/automation/scripted_controls.h"

#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

// The control with the id: in the active window first, then in the other top-level
// windows in z-order.
uint32_t FindScriptedControl(uint32_t id) {
  std::vector<uint32_t> windows;
  if (uint32_t active = GetActiveWindow()) windows.push_back(active);
  for (uint32_t top : TopLevelWindows())
    if (top != GetActiveWindow()) windows.push_back(top);
  for (uint32_t window : windows) {
    uint32_t found = 0;
    EnumChildWindows(window, [&](uint32_t child) {
      if (GetDlgCtrlID(child) == id && FindWindowRecord(child)->window_class->widget != WidgetKind::Picture)
        found = child;
      return found == 0;
    });
    if (found != 0) return found;
  }
  return 0;
}

WidgetKind KindOf(uint32_t control) { return FindWindowRecord(control)->window_class->widget; }

int32_t ItemCount(uint32_t control) { return static_cast<int32_t>(FindWindowRecord(control)->control.items.size()); }

// A person's click at a point of a control (its own coordinates): the parent hears of
// the button going down, the focus moves, and then the control acts as its widget
// does: a button is pressed, a list selects the row under the point, a combo box
// opens its list.
void PersonClicks(uint32_t control, bool right_button, int32_t x = 1, int32_t y = 1) {
  NoteChildMouseDown(control, right_button ? kWmRButtonDown : kWmLButtonDown, x, y);
  if (!IsWindowEnabled(control)) return;
  SetFocus(control);
  if (right_button) return;
  switch (KindOf(control)) {
    case WidgetKind::Button: ClickButton(control); break;
    case WidgetKind::ListBox:
      if (int32_t row = FindWindowRecord(control)->view->ItemAt(x, y); row >= 0) SelectListItem(control, row, false);
      break;
    case WidgetKind::ComboBox: OpenComboList(control); break;
    default: break;
  }
}

bool Act(const ScriptLine& line, uint32_t control) {
  WidgetKind kind = KindOf(control);
  bool list = kind == WidgetKind::ListBox || kind == WidgetKind::ComboBox;
  switch (line.action) {
    case ControlAction::Click: PersonClicks(control, false); return true;
    case ControlAction::Text:
      if (kind != WidgetKind::Edit) return false;
      SetFocus(control);
      ReplaceEditText(control, ScriptTextBytes(line.text));
      return true;
    case ControlAction::Select:
    case ControlAction::DoubleClick:
      if (!list || line.x >= ItemCount(control)) return false;
      SetFocus(control);
      SelectListItem(control, line.x, line.action == ControlAction::DoubleClick);
      return true;
    case ControlAction::Check:
      if (kind != WidgetKind::Button) return false;
      if (SendMessage(control, kBmGetCheck, 0, 0) != line.x) PersonClicks(control, false);
      return true;
    case ControlAction::Scroll:
      if (kind != WidgetKind::ScrollBar) return false;
      ScrollBarAction(control, static_cast<uint32_t>(line.x), line.y);
      return true;
  }
  return false;
}

// The innermost shown child of `window` under the point, or 0.
uint32_t ChildAt(uint32_t window, int32_t x, int32_t y) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return 0;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    WindowRecord* c = FindWindowRecord(*it);
    if (c == nullptr || c->show_state == kSwHide) continue;
    if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom) return *it;
  }
  return 0;
}

}  // namespace

void PerformControlLine(const ScriptLine& line) {
  uint32_t control = FindScriptedControl(static_cast<uint32_t>(line.number));
  if (control == 0) ScriptLineDoesNotFit(line, "a control that some window has");
  if (!Act(line, control)) ScriptLineDoesNotFit(line, "an action this control has");
}

bool ClickControlAt(uint32_t window, int32_t x, int32_t y, bool right_button) {
  if (!right_button && ClickDroppedCombo(window, x, y)) return true;
  uint32_t child = ChildAt(window, x, y);
  if (child == 0 || KindOf(child) == WidgetKind::Picture) return false;
  const Rect& r = FindWindowRecord(child)->rect;
  PersonClicks(child, right_button, x - r.left, y - r.top);
  // The caret goes where the point is, in a field that has just taken the focus as in
  // one that had it already (a click on the control as such, `control ID click`, has
  // no point and leaves it).
  if (!right_button && KindOf(child) == WidgetKind::Edit && IsWindowEnabled(child))
    ClickEdit(child, x - r.left, y - r.top);
  return true;
}

}  // namespace morven::platform
