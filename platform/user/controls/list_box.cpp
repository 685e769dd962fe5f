// "LISTBOX": a list of texts, sorted or in the order given, one selected at a time.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/item_list.h"

namespace morven::platform {

// The list box's own message numbers, style bits and notification codes, handed to the shared
// item-list routines so that one implementation answers the list box messages.
const ItemListClass kListBoxClass{
    .add = kLbAddString,
    .insert = kLbInsertString,
    .remove = kLbDeleteString,
    .reset = kLbResetContent,
    .set_selection = kLbSetCurSel,
    .get_selection = kLbGetCurSel,
    .get_text = kLbGetText,
    .get_text_length = kLbGetTextLen,
    .count = kLbGetCount,
    .select_prefix = kLbSelectString,
    .find_prefix = kLbFindString,
    .find_exact = kLbFindStringExact,
    .sorted_style = kLbsSort,
    .notify_style = kLbsNotify,
    .selection_changed = kLbnSelChange,
    .double_clicked = kLbnDblClk,
};

// Routes a person's choice to whichever kind of list the handle names; a handle that is neither a
// list box nor a combo box is ignored.
void SelectListItem(uint32_t control, int32_t index, bool double_click) {
  if (WindowRecord* list = FindControl(control, WidgetKind::ListBox))
    ChooseItem(kListBoxClass, *list, index, double_click);
  else if (WindowRecord* combo = FindControl(control, WidgetKind::ComboBox))
    ChooseItem(kComboBoxClass, *combo, index, double_click);
}

// The order matters: the horizontal extent is acknowledged and dropped, keys are tried before list
// messages, and only what neither the list nor the common handling answers reaches DefWindowProc.
int32_t ListBoxProcedure(const Message& m) {
  WindowRecord* list = FindControl(m.window, WidgetKind::ListBox);
  if (list == nullptr) return DefWindowProc(m);
  int32_t result = 0;
  if (m.number == kLbSetHorizontalExtent) return 0;
  // A key the list acted on returns 0, not a list result.
  if (AnswerListKey(kListBoxClass, *list, m)) return 0;
  if (AnswerItemListMessage(kListBoxClass, *list, m, result) || AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
