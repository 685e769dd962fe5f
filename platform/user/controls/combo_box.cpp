// "COMBOBOX": a drop-down list of texts; the list box messages under their CB_ names.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/item_list.h"

namespace morven::platform {
namespace {

std::string_view TextOf(const Message& m) { return m.text != nullptr ? std::string_view(*m.text) : std::string_view(); }

}  // namespace

void DropDownCombo(uint32_t control) {
  if (WindowRecord* combo = FindControl(control, WidgetKind::ComboBox)) Notify(*combo, kCbnDropDown);
}

int32_t ComboBoxProcedure(const Message& m) {
  WindowRecord* combo = FindControl(m.window, WidgetKind::ComboBox);
  if (combo == nullptr) return DefWindowProc(m);
  auto index = static_cast<int32_t>(m.wparam);
  switch (m.number) {
    case kCbAddString: return m.text != nullptr ? AddItem(*combo, *m.text, (ClassStyleBits(*combo) & kCbsSort) != 0) : kLbErr;
    case kCbInsertString: return m.text != nullptr ? InsertItem(*combo, index, *m.text) : kLbErr;
    case kCbDeleteString: return DeleteItem(*combo, index);
    case kCbResetContent: ClearItems(*combo); return 0;
    case kCbSetCurSel: return SetSelection(*combo, index);
    case kCbGetCurSel: return combo->control.selection;
    case kCbGetLbText: return ItemText(*combo, index, m.text);
    case kCbGetLbTextLen: return ItemText(*combo, index, nullptr);
    case kCbGetCount: return static_cast<int32_t>(combo->control.items.size());
    case kCbSelectString: {
      int32_t found = FindItem(*combo, index, TextOf(m), false);
      if (found != kLbErr) SetSelection(*combo, found);
      return found;
    }
    case kCbFindString: return FindItem(*combo, index, TextOf(m), false);
    case kCbFindStringExact: return FindItem(*combo, index, TextOf(m), true);
    case kCbShowDropDown: return 1;
    default: break;
  }
  int32_t result = 0;
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
