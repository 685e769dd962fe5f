// "COMBOBOX": a drop-down list of texts; the list box messages under their CB_ names.
// As on Windows, the closed box is as tall as its selection field in its font, and the
// height the program gives bounds the list that drops down; its window text is the
// selected item's.
#include <algorithm>

#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/item_list.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {

const ItemListClass kComboBoxClass{
    .add = kCbAddString,
    .insert = kCbInsertString,
    .remove = kCbDeleteString,
    .reset = kCbResetContent,
    .set_selection = kCbSetCurSel,
    .get_selection = kCbGetCurSel,
    .get_text = kCbGetLbText,
    .get_text_length = kCbGetLbTextLen,
    .count = kCbGetCount,
    .select_prefix = kCbSelectString,
    .find_prefix = kCbFindString,
    .find_exact = kCbFindStringExact,
    .sorted_style = kCbsSort,
    .notify_style = 0,
    .selection_changed = kCbnSelChange,
    .double_clicked = kCbnDblClk,
};

namespace {

// The window text is the selection's (a drop-down list has no edit field of its own).
int32_t AnswerText(const WindowRecord& combo, const Message& m) {
  std::string selected;
  ItemText(combo, combo.control.selection, &selected);  // "" while none is selected
  return AnswerWindowText(selected, m);
}

// A new font changes the selection field's height; the list keeps its bound.
void RefitToFont(const WindowRecord& combo) {
  SetWindowPos(combo.handle, 0, 0, 0, combo.rect.Width(), combo.control.dropped_height, kSwpNoZOrder | kSwpNoMove);
}

}  // namespace

int32_t FitComboHeight(WindowRecord& combo, int32_t requested) {
  combo.control.dropped_height = requested;
  combo.view->SetDroppedHeight(requested);
  int32_t field = combo.view->FieldHeight();
  return field > 0 ? field : requested;
}

void DropDownCombo(uint32_t control) {
  if (WindowRecord* combo = FindControl(control, WidgetKind::ComboBox)) Notify(*combo, kCbnDropDown);
}

bool ClickDroppedCombo(uint32_t window, int32_t x, int32_t y) {
  WindowRecord* parent = FindWindowRecord(window);
  if (parent == nullptr) return false;
  for (uint32_t child : parent->children) {
    WindowRecord* combo = FindControl(child, WidgetKind::ComboBox);
    if (combo == nullptr || !combo->control.dropped) continue;
    combo->control.dropped = false;
    const Rect& r = combo->rect;
    int32_t item_height = std::max(combo->view->ItemHeight(), 1);
    bool in_list = x >= r.left && x < r.right && y >= r.bottom &&
                   y < r.top + std::max(combo->control.dropped_height, r.Height() + item_height);
    if (!in_list) return false;  // a click elsewhere closes the list and lands there
    SelectListItem(child, (y - r.bottom) / item_height, false);
    return true;
  }
  return false;
}

void OpenComboList(uint32_t control) {
  WindowRecord* combo = FindControl(control, WidgetKind::ComboBox);
  if (combo == nullptr || combo->control.dropped) return;
  combo->control.dropped = true;
  Notify(*combo, kCbnDropDown);
}

int32_t ComboBoxProcedure(const Message& m) {
  WindowRecord* combo = FindControl(m.window, WidgetKind::ComboBox);
  if (combo == nullptr) return DefWindowProc(m);
  int32_t result = 0;
  switch (m.number) {
    case kCbShowDropDown: return 1;
    case kCbGetDroppedState: return combo->control.dropped ? 1 : 0;
    case kWmKeyDown:
    case kWmChar: AnswerListKey(kComboBoxClass, *combo, m); return 0;
    case kWmGetText:
    case kWmGetTextLength: return AnswerText(*combo, m);
    case kWmSetText: return kCbErr;  // a drop-down list takes its text from its items only
    case kWmSetFont:
      AnswerCommonMessage(m, result);
      RefitToFont(*combo);
      return 0;
    default: break;
  }
  if (AnswerItemListMessage(kComboBoxClass, *combo, m, result) || AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
