/*
 * Turns the constant dialog templates into real windows. CreateTemplateDialog gets the template's
 * font from FontOfTemplate, which creates and measures it once per template and caches the result.
 * It converts the dialog's and each item's dialog units into pixels with that font's base sizes,
 * and creates the dialog hidden with the class RegisterTemplateDialogClass registers. It then
 * creates each control as a child and sets the font on it. FindRuntimeTemplate finds the runtime's
 * built-in templates by name, ignoring letter case.
 */
#include "ui/dialog_template.h"

#include <map>

#include "console/window_procedure.h"
#include "platform/gdi/drawing.h"
#include "platform/name_match.h"
#include "platform/user/control_messages.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven {
namespace {

using namespace platform;

// Dialog styles beyond the window styles.
constexpr uint32_t kDsModalFrame = 0x80;
// The window bytes a dialog's default handling needs.
constexpr int32_t kDialogExtraBytes = 30;

// "LDIALOG": the empty dialog that programs fill with their own controls. Its
// placeholder static is invisible and carries no text.
constexpr DialogItem kLDialogItems[] = {
    {101, "STATIC", kWsChild, 10, 10, 20, 8, ""},
};

// None of these styles includes kWsVisible, so CreateTemplateDialog does not show any runtime
// template itself.
constexpr uint32_t kStandardDialogStyle = kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame;
// Push buttons that are part of the tab order; the default variant differs only in its button
// style.
constexpr uint32_t kButton = kBsPushButton | kWsTabStop;
constexpr uint32_t kDefaultButton = kBsDefPushButton | kWsTabStop;

// The input box: its prompt, the one-line field and OK / Abbruch.
constexpr DialogItem kInputItems[] = {
    {100, "STATIC", 0, 10, 8, 160, 10, ""},
    {101, "EDIT", kWsBorder | kEsAutoHScroll | kWsTabStop, 10, 20, 160, 12, ""},
    {kIdOkCommand, "BUTTON", kDefaultButton, 10, 42, 40, 14, "&OK"},
    {kIdCancelCommand, "BUTTON", kButton, 126, 42, 44, 14, "&Abbruch"},
};

// The edit box: the field for the whole StringList, and the clipboard buttons.
constexpr DialogItem kEditBoxItems[] = {
    {101, "EDIT",
     kEsMultiLine | kWsBorder | kWsVScroll | kWsHScroll | kEsAutoHScroll | kEsAutoVScroll | kEsWantReturn | kWsTabStop,
     8, 8, 280, 121, ""},
    {kIdOkCommand, "BUTTON", kButton, 8, 136, 32, 16, "&OK"},
    {102, "BUTTON", kButton, 76, 140, 48, 12, "kopieren"},
    {103, "BUTTON", kButton, 124, 140, 48, 12, "ausschneiden"},
    {104, "BUTTON", kButton, 172, 140, 48, 12, "einf\xFCgen"},
    {kIdCancelCommand, "BUTTON", kButton, 256, 136, 32, 16, "&Abbruch"},
};

// The list box dialogs: a large and a small size, each unsorted and sorted.
constexpr uint32_t kLargeList = kWsBorder | kWsVScroll | kLbsNotify | kWsTabStop;
// Item 0 is always the list with id 101, and the sorted variants below copy items 1 and 2 by
// index, so changing a button here changes both sizes' sorted dialogs too.
constexpr DialogItem kLargeListItems[] = {
    {101, "LISTBOX", kLargeList, 9, 6, 278, 128, ""},
    {kIdOkCommand, "BUTTON", kButton, 9, 141, 35, 12, "&OK"},
    {kIdCancelCommand, "BUTTON", kButton, 252, 142, 36, 12, "&Abbruch"},
};
// Differs from kLargeListItems only by kLbsSort on the list.
constexpr DialogItem kLargeSortedListItems[] = {
    {101, "LISTBOX", kLargeList | kLbsSort, 9, 6, 278, 128, ""},
    kLargeListItems[1],
    kLargeListItems[2],
};
// Unlike the large list, the small one has no border or scroll bar styles.
constexpr DialogItem kSmallListItems[] = {
    {101, "LISTBOX", kLbsNotify | kWsTabStop, 9, 6, 80, 92, ""},
    {kIdOkCommand, "BUTTON", kButton, 9, 102, 35, 12, "&OK"},
    {kIdCancelCommand, "BUTTON", kButton, 54, 102, 36, 12, "&Abbruch"},
};
constexpr DialogItem kSmallSortedListItems[] = {
    {101, "LISTBOX", kLbsNotify | kLbsSort | kWsTabStop, 9, 6, 80, 92, ""},
    kSmallListItems[1],
    kSmallListItems[2],
};

// Faces for the templates that name a font; templates without one measure the system fixed font.
constexpr char kHelv[] = "Helv";
constexpr char kCourier[] = "Courier New";

// Each entry's address is the key of FontOfTemplate's cache, so these templates are measured once
// for the run. EDITBOX2 and the even LISTBOX entries use Courier New at 10 points; the others use
// the system font.
constexpr DialogTemplate kRuntimeTemplates[] = {
    {"LDIALOG", "Untitled Dialog", kStandardDialogStyle, 0, 0, 210, 117, kLDialogItems},
    {"INPUT", "", kStandardDialogStyle, 53, 68, 180, 64, kInputItems, kHelv, 8},
    {"EDITBOX1", "Edit-Box", kStandardDialogStyle, 7, 33, 296, 156, kEditBoxItems},
    {"EDITBOX2", "Edit-Box", kStandardDialogStyle, 8, 32, 296, 156, kEditBoxItems, kCourier, 10},
    {"LISTBOX1", "Show-Box", kStandardDialogStyle, 9, 31, 296, 158, kLargeListItems},
    {"LISTBOX2", "LISTBOX4", kStandardDialogStyle, 9, 31, 296, 158, kLargeListItems, kCourier, 10},
    {"LISTBOX3", "LISTBOX3", kStandardDialogStyle, 8, 32, 296, 158, kLargeSortedListItems},
    {"LISTBOX4", "LISTBOX4", kStandardDialogStyle, 8, 31, 296, 158, kLargeSortedListItems, kCourier, 10},
    {"LISTBOX5", "List-Box", kStandardDialogStyle, 32, 39, 99, 121, kSmallListItems},
    {"LISTBOX6", "List-Box", kStandardDialogStyle, 32, 39, 99, 121, kSmallListItems, kCourier, 10},
    {"LISTBOX7", "List-Box", kStandardDialogStyle, 32, 39, 99, 121, kSmallSortedListItems},
    {"LISTBOX8", "List-Box", kStandardDialogStyle, 32, 39, 99, 121, kSmallSortedListItems, kCourier, 10},
};

// The letters whose mean width sets a font's average character width for dialogs.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Points to pixels at the display's 96 pixels per inch.
constexpr int32_t kPixelsPerInch = 96;
// Used as the rounding half in the points-to-pixels step of MakeTemplateFont.
constexpr int32_t kPointsPerInch = 72;

// font is the handle handed back, and measured is the object selected for measuring. They differ
// only for the system font, whose returned handle is 0. Example: if the 52 letters measure 390
// pixels, 390 / 26 = 15 and (15 + 1) / 2 = 8, which is 7.5 rounded up.
DialogFont MeasureDialogFont(uint32_t font, uint32_t measured) {
  uint32_t context = CreateMemoryContext();
  SelectObject(context, measured);
  TextMetrics metrics = GetTextMetrics(context);
  int32_t letters = TextWidth(context, kAlphabet);
  // Only the memory context is deleted; the font handle is returned and kept.
  DeleteContext(context);
  // The average of the 52 letters, rounded.
  return DialogFont{font, (letters / 26 + 1) / 2, metrics.height};
}

// A template's font, made once and kept for the run (every dialog of the template
// shows it).
DialogFont MakeTemplateFont(const DialogTemplate& dialog) {
  // The system font is measured, but 0 is returned as the handle, so CreateTemplateDialog and
  // CreateItem send no kWmSetFont for such templates.
  if (dialog.font == nullptr) return MeasureDialogFont(0, StockObjectHandle(StockObject::SystemFixedFont));
  FontRequest request;
  request.face = dialog.font;
  // A negative height asks for the character height in pixels. Points become pixels, rounded: 10
  // points gives (960 + 36) / 72 = 13, so -13; 8 points gives 804 / 72 = 11.
  request.height = -((dialog.font_size * kPixelsPerInch + kPointsPerInch / 2) / kPointsPerInch);
  uint32_t font = CreateFont(request);
  return MeasureDialogFont(font, font);
}

// units * base / divisor, rounded to the nearest pixel as MulDiv rounds.
int32_t Scale(int32_t units, int32_t base, int32_t divisor) {
  // The product is computed in 64 bits, so large units times base cannot overflow before the
  // division.
  int64_t product = static_cast<int64_t>(units) * base;
  // Half the divisor is added away from zero, so halves round away from zero. Example: Scale(2, 7,
  // 4) is (14 + 2) / 4 = 4 for 3.5, and Scale(-2, 7, 4) is (-14 - 2) / 4 = -4.
  int64_t half = product >= 0 ? divisor / 2 : -(divisor / 2);
  return static_cast<int32_t>((product + half) / divisor);
}

// Forces kWsChild even when the item's style lacks it, and scales place and size with the
// template's font, relative to the dialog's client area.
void CreateItem(const DialogItem& item, uint32_t dialog, const DialogFont& font) {
  WindowSpec spec;
  spec.class_name = item.class_name;
  spec.title = item.text;
  spec.style = item.style | kWsChild;
  spec.x = font.ToPixelsX(item.x);
  spec.y = font.ToPixelsY(item.y);
  spec.width = font.ToPixelsX(item.width);
  spec.height = font.ToPixelsY(item.height);
  spec.parent = dialog;
  spec.id = item.id;
  uint32_t control = CreateWindow(spec);
  // The font is sent only when the control was created and the template has a font of its own.
  if (control != 0 && font.font != 0) SendMessage(control, kWmSetFont, font.font, 0);
}

}  // namespace

// White stock brush as background; the extra bytes reserve the window space the dialog default
// handling uses.
void RegisterTemplateDialogClass() {
  WindowClass window_class;
  window_class.name = kTemplateDialogClass;
  window_class.procedure = TemplateDialogWindowProcedure;
  window_class.background = StockObjectHandle(StockObject::WhiteBrush);
  window_class.extra_bytes = kDialogExtraBytes;
  RegisterClass(window_class);
}

// A horizontal unit is a quarter of base_width. With the default 8, 10 units is Scale(10, 8, 4) =
// 20 pixels.
int32_t DialogFont::ToPixelsX(int32_t units) const { return Scale(units, base_width, 4); }
// A vertical unit is an eighth of base_height. With the default 15, 10 units is (150 + 4) / 8 = 19
// pixels.
int32_t DialogFont::ToPixelsY(int32_t units) const { return Scale(units, base_height, 8); }

DialogFont FontOfTemplate(const DialogTemplate& dialog) {
  // Keyed by the template's address, so the same template object is measured only once. Nothing
  // here deletes a cached font.
  static std::map<const DialogTemplate*, DialogFont> made;
  auto it = made.find(&dialog);
  if (it == made.end()) it = made.emplace(&dialog, MakeTemplateFont(dialog)).first;
  return it->second;
}

// Linear search where the first match wins, so "listbox3" finds "LISTBOX3".
const DialogTemplate* FindRuntimeTemplate(std::string_view name) {
  for (const DialogTemplate& t : kRuntimeTemplates)
    if (SameIgnoringCase(name, t.name)) return &t;
  return nullptr;
}

uint32_t CreateTemplateDialog(const DialogTemplate& dialog, uint32_t owner) {
  // A nonzero owner that is not a window gives 0 at once; owner 0 makes an unowned dialog.
  if (owner != 0 && !IsWindow(owner)) return 0;
  // Template sizes are client-area sizes, so the frame is added: two borders to the width, two
  // borders plus the caption to the height.
  FrameMetrics frame = FrameOf(dialog.style, false);
  DialogFont font = FontOfTemplate(dialog);
  WindowSpec spec;
  spec.class_name = kTemplateDialogClass;
  spec.title = dialog.caption;
  // Created hidden so that all controls exist before it can be seen; it is shown at the end only
  // when the template asked for kWsVisible.
  spec.style = dialog.style & ~kWsVisible;
  spec.x = font.ToPixelsX(dialog.x);
  spec.y = font.ToPixelsY(dialog.y);
  spec.width = font.ToPixelsX(dialog.width) + 2 * frame.border;
  spec.height = font.ToPixelsY(dialog.height) + 2 * frame.border + frame.caption;
  spec.owner = owner;
  uint32_t window = CreateWindow(spec);
  if (window == 0) return 0;
  // The dialog gets the font before its children are created.
  if (font.font != 0) SendMessage(window, kWmSetFont, font.font, 0);
  for (const DialogItem& item : dialog.items) CreateItem(item, window, font);
  if ((dialog.style & kWsVisible) != 0) ShowWindow(window, kSwShowNormal);
  return window;
}

}  // namespace morven
