// The standard control classes as data.
#include "platform/user/controls/control_classes.h"

#include "platform/user/controls/control_common.h"
#include "platform/user/windows/window_class.h"

namespace morven::platform {
namespace {

const WindowClass kControlClasses[] = {
    {"BUTTON", kCsVRedraw | kCsHRedraw, ButtonProcedure, 0, StockCursor::Arrow, WidgetKind::Button},
    {"STATIC", 0, StaticProcedure, 0, StockCursor::Arrow, WidgetKind::Static},
    {"EDIT", 0, EditProcedure, 0, StockCursor::Arrow, WidgetKind::Edit},
    {"LISTBOX", 0, ListBoxProcedure, 0, StockCursor::Arrow, WidgetKind::ListBox},
    {"COMBOBOX", 0, ComboBoxProcedure, 0, StockCursor::Arrow, WidgetKind::ComboBox, 0, FitComboHeight},
    {"SCROLLBAR", kCsVRedraw | kCsHRedraw, ScrollBarProcedure, 0, StockCursor::Arrow, WidgetKind::ScrollBar},
};

}  // namespace

void RegisterControlClasses() {
  for (const WindowClass& c : kControlClasses) RegisterClass(c);
}

// "STATIC": texts and icons that show, and answer only the messages every window does.
int32_t StaticProcedure(const Message& m) {
  int32_t result = 0;
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
