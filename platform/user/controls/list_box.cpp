// "LISTBOX": a list of texts, sorted or in the order given, one selected at a time.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/item_list.h"

namespace morven::platform {
namespace {

bool Notifies(const WindowRecord& list) { return (ClassStyleBits(list) & kLbsNotify) != 0; }

std::string_view TextOf(const Message& m) { return m.text != nullptr ? std::string_view(*m.text) : std::string_view(); }

}  // namespace

void SelectListItem(uint32_t control, int32_t index, bool double_click) {
  if (WindowRecord* list = FindControl(control, WidgetKind::ListBox)) {
    if (index < 0 || index >= static_cast<int32_t>(list->control.items.size())) return;
    bool changed = list->control.selection != index;
    SetSelection(*list, index);
    if (Notifies(*list) && changed) Notify(*list, kLbnSelChange);
    if (Notifies(*list) && double_click) Notify(*list, kLbnDblClk);
  } else if (WindowRecord* combo = FindControl(control, WidgetKind::ComboBox)) {
    if (index < 0 || index >= static_cast<int32_t>(combo->control.items.size())) return;
    bool changed = combo->control.selection != index;
    SetSelection(*combo, index);
    if (changed) Notify(*combo, kCbnSelChange);
    if (double_click) Notify(*combo, kCbnDblClk);
  }
}

int32_t ListBoxProcedure(const Message& m) {
  WindowRecord* list = FindControl(m.window, WidgetKind::ListBox);
  if (list == nullptr) return DefWindowProc(m);
  auto index = static_cast<int32_t>(m.wparam);
  switch (m.number) {
    case kLbAddString: return m.text != nullptr ? AddItem(*list, *m.text, (ClassStyleBits(*list) & kLbsSort) != 0) : kLbErr;
    case kLbInsertString: return m.text != nullptr ? InsertItem(*list, index, *m.text) : kLbErr;
    case kLbDeleteString: return DeleteItem(*list, index);
    case kLbResetContent: ClearItems(*list); return 0;
    case kLbSetCurSel: return SetSelection(*list, index);
    case kLbGetCurSel: return list->control.selection;
    case kLbGetText: return ItemText(*list, index, m.text);
    case kLbGetTextLen: return ItemText(*list, index, nullptr);
    case kLbGetCount: return static_cast<int32_t>(list->control.items.size());
    case kLbSelectString: {
      int32_t found = FindItem(*list, index, TextOf(m), false);
      if (found != kLbErr) SetSelection(*list, found);
      return found;
    }
    case kLbFindString: return FindItem(*list, index, TextOf(m), false);
    case kLbFindStringExact: return FindItem(*list, index, TextOf(m), true);
    case kLbSetHorizontalExtent: return 0;
    default: break;
  }
  int32_t result = 0;
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
