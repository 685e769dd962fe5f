// "COMBOBOX": a drop-down list of texts; the list box messages under their CB_ names.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/item_list.h"

namespace morven::platform {

const ItemListClass kComboBoxClass{
    .add = kCbAddString, .insert = kCbInsertString, .remove = kCbDeleteString, .reset = kCbResetContent,
    .set_selection = kCbSetCurSel, .get_selection = kCbGetCurSel, .get_text = kCbGetLbText,
    .get_text_length = kCbGetLbTextLen, .count = kCbGetCount, .select_prefix = kCbSelectString,
    .find_prefix = kCbFindString, .find_exact = kCbFindStringExact, .sorted_style = kCbsSort,
    .notify_style = 0, .selection_changed = kCbnSelChange, .double_clicked = kCbnDblClk,
};

void DropDownCombo(uint32_t control) {
  if (WindowRecord* combo = FindControl(control, WidgetKind::ComboBox)) Notify(*combo, kCbnDropDown);
}

int32_t ComboBoxProcedure(const Message& m) {
  WindowRecord* combo = FindControl(m.window, WidgetKind::ComboBox);
  if (combo == nullptr) return DefWindowProc(m);
  int32_t result = 0;
  if (m.number == kCbShowDropDown) return 1;
  if (AnswerItemListMessage(kComboBoxClass, *combo, m, result) || AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
