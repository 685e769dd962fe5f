// The functions that create controls, and the one that creates a window of any
// registered class.
#include <cstdint>

#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "platform/handles.h"
#include "platform/user/control_messages.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"
#include "ui/control_creation.h"
#include "ui/ui_state.h"

namespace morven {
namespace {

using namespace platform;

constexpr uint32_t kVisibleChild = kWsChild | kWsVisible;

// A kind of control: its class and style. Edit fields have a second style that a
// height of 0 or below selects (the password field, the multi-line field without a
// horizontal scroll bar); the height is then taken as its absolute value.
struct ControlKind {
  uint8_t code;
  const char* class_name;
  uint32_t style;
  uint32_t flat_style = 0;
  bool scroll_range = false;  // scroll bars start with the range 0..100
};

constexpr uint32_t kEditField = kVisibleChild | kWsBorder | kWsTabStop | kEsAutoHScroll;
constexpr uint32_t kMultiLineEdit =
    kVisibleChild | kWsBorder | kWsVScroll | kWsTabStop | kEsMultiLine | kEsAutoVScroll | kEsNoHideSel | kEsWantReturn;
constexpr uint32_t kListBox = kVisibleChild | kWsBorder | kWsVScroll | kWsHScroll | kWsTabStop | kLbsNotify |
                              kLbsHasStrings | kLbsUseTabStops | kLbsNoIntegralHeight;

constexpr ControlKind kControlKinds[] = {
    {0xEE, "BUTTON", kVisibleChild | kWsTabStop | kBsPushButton},
    {0xEF, "BUTTON", kVisibleChild | kWsTabStop | kBsDefPushButton},
    {0xF0, "BUTTON", kVisibleChild | kWsTabStop | kBsAutoCheckBox},
    {0xF1, "BUTTON", kVisibleChild | kWsTabStop | kBsAutoRadioButton},
    {0xF2, "BUTTON", kVisibleChild | kWsGroup | kWsTabStop | kBsGroupBox},
    {0xF3, "STATIC", kVisibleChild},
    {0xF5, "EDIT", kEditField, kEditField | kEsPassword},
    {0x75, "EDIT", kMultiLineEdit | kWsHScroll, kMultiLineEdit},
    {0x74, "LISTBOX", kListBox},
    {0x73, "LISTBOX", kListBox | kLbsSort},
    {0x72, "COMBOBOX",
     kVisibleChild | kWsBorder | kWsVScroll | kWsHScroll | kWsTabStop | kCbsDropDownList | kCbsSort | kCbsHasStrings},
    {0x50, "SCROLLBAR", kVisibleChild | kWsBorder | kWsTabStop, 0, true},
    {0x51, "SCROLLBAR", kVisibleChild | kWsTabStop | kSbsVert, 0, true},
};

consteval const ControlKind& KindOf(uint8_t code) {
  for (const ControlKind& kind : kControlKinds)
    if (kind.code == code) return kind;
  throw "no control kind for this code";
}

// The style values as Windows programs know them.
static_assert(KindOf(0xF2).style == 0x50030007 && KindOf(0xF5).style == 0x50810080 &&
              KindOf(0xF5).flat_style == 0x508100A0 && KindOf(0x75).style == 0x50B11144 &&
              KindOf(0x75).flat_style == 0x50A11144 && KindOf(0x73).style == 0x50B101C3 &&
              KindOf(0x72).style == 0x50B10303 && KindOf(0x50).style == 0x50810000 && KindOf(0x51).style == 0x50010001);

// The size the system gives an icon static: the standard icon's.
constexpr int32_t kIconSize = 32;
constexpr uint32_t kIconStaticStyle = kVisibleChild | kSsIcon;

uint32_t CreateChild(const char* class_name, const ShortString& text, uint32_t style, const int32_t place[4],
                     uint32_t parent, uint32_t id) {
  WindowSpec spec;
  spec.class_name = class_name;
  spec.title = text.Str();
  spec.style = style;
  spec.x = place[0];
  spec.y = place[1];
  spec.width = place[2];
  spec.height = place[3];
  spec.parent = parent;
  spec.id = id;
  return CreateWindow(spec);
}

// parent, text, x, y, width, height.
void CreateControl(const ControlKind& kind) {
  uint32_t parent = ReadHandle(',');
  const ShortString text = ReadTextForm(',', kKindString);
  int32_t place[4];
  for (int i = 0; i < 4; ++i) place[i] = ReadLongForm(i < 3 ? ',' : ')');
  uint32_t style = kind.style;
  if (kind.flat_style != 0 && place[3] <= 0) {
    style = kind.flat_style;
    // -2^31 has no positive counterpart in 32 bits: it stands for the largest height.
    place[3] = place[3] == INT32_MIN ? INT32_MAX : -place[3];
  }
  uint32_t control = CreateChild(kind.class_name, text, style, place, parent, TakeControlId());
  if (control != 0 && kind.scroll_range) SendMessage(control, kSbmSetRange, 0, 100);
  if (control != 0) GiveControlFont(control);
  HandleResult(control);
}

template <uint8_t kCode>
void CreateControlFunction() {
  CreateControl(KindOf(kCode));
}

// A top-level window's menu must be a live menu handle, or Windows refuses the window.
// Windows take only the runtime's own menu bar so far, so a program's menu cannot be
// attached yet.
bool MenuRefused(uint32_t style, uint32_t menu) {
  if ((style & kWsChild) != 0 || menu == 0) return false;
  if (FindHandle(menu, HandleKind::Menu) == nullptr) return true;
  NotAvailable("function code 0x33 (CREATEWINDOW) with a menu of the program");
}

}  // namespace

// 0x33: class, title, style, x, y, width, height, parent, menu or id, instance. A
// child's parent must be a window; any other window's parent is its owner, and must
// be a window too when it is given.
void CreateWindowFunction() {
  const ShortString class_name = ReadTextForm(',', kKindString);
  const ShortString title = ReadTextForm(',', kKindString);
  WindowSpec spec;
  spec.class_name = class_name.Str();
  spec.title = title.Str();
  spec.style = ReadHandle(',');
  spec.x = ReadLongForm(',');
  spec.y = ReadLongForm(',');
  spec.width = ReadLongForm(',');
  spec.height = ReadLongForm(',');
  spec.parent = spec.owner = ReadHandle(',');
  uint32_t menu = ReadHandle(',');
  ReadLongForm(')');  // the instance: every class is the runtime's own
  spec.id = menu;
  uint32_t window = 0;
  if ((spec.parent == 0 || IsWindow(spec.parent)) && !MenuRefused(spec.style, menu)) window = CreateWindow(spec);
  if (window != 0) GiveControlFont(window);
  HandleResult(window);
}

// 0xF4: parent, icon name, x, y. The icon static takes no id and no font.
void CreateIconFunction() {
  uint32_t parent = ReadHandle(',');
  const ShortString name = ReadTextForm(',', kKindString);
  int32_t x = ReadLongForm(',');
  int32_t y = ReadLongForm(')');
  const int32_t place[4] = {x, y, kIconSize, kIconSize};
  HandleResult(CreateChild("STATIC", name, kIconStaticStyle, place, parent, 0));
}

void CreateHorizontalScrollBarFunction() { CreateControlFunction<0x50>(); }

void CreateVerticalScrollBarFunction() { CreateControlFunction<0x51>(); }

void CreateComboBoxFunction() { CreateControlFunction<0x72>(); }

void CreateSortedListBoxFunction() { CreateControlFunction<0x73>(); }

void CreateListBoxFunction() { CreateControlFunction<0x74>(); }

void CreateMultiLineEditFunction() { CreateControlFunction<0x75>(); }

void CreateButtonFunction() { CreateControlFunction<0xEE>(); }

void CreateDefaultButtonFunction() { CreateControlFunction<0xEF>(); }

void CreateCheckBoxFunction() { CreateControlFunction<0xF0>(); }

void CreateRadioButtonFunction() { CreateControlFunction<0xF1>(); }

void CreateGroupBoxFunction() { CreateControlFunction<0xF2>(); }

void CreateStaticFunction() { CreateControlFunction<0xF3>(); }

void CreateEditFunction() { CreateControlFunction<0xF5>(); }

uint32_t TakeControlId() {
  auto id = static_cast<uint32_t>(ControlIdCounter);
  ControlIdCounter = static_cast<int32_t>(id + 1);  // wraps in 32 bits like every counter
  return id;
}

void GiveControlFont(uint32_t window) {
  if (ControlsTakeFont) platform::SendMessage(window, platform::kWmSetFont, CurrentFont, 1);
}

}  // namespace morven
