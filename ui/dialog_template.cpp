#include "ui/dialog_template.h"

#include "console/window_procedure.h"
#include "platform/gdi/drawing.h"
#include "platform/name_match.h"
#include "platform/user/control_messages.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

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

constexpr DialogTemplate kRuntimeTemplates[] = {
    {"LDIALOG", "Untitled Dialog", kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame, 0, 0, 210, 117, kLDialogItems},
};

// The system font's average character size, which dialog units are measured in.
struct BaseUnits {
  int32_t width, height;
};

BaseUnits SystemFontSize() {
  static const BaseUnits size = [] {
    uint32_t context = CreateMemoryContext();
    SelectObject(context, StockObjectHandle(StockObject::SystemFixedFont));
    TextMetrics metrics = GetTextMetrics(context);
    DeleteContext(context);
    return BaseUnits{metrics.average_char_width, metrics.height};
  }();
  return size;
}

// units * base / divisor, rounded to the nearest pixel as MulDiv rounds.
int32_t Scale(int32_t units, int32_t base, int32_t divisor) {
  int64_t product = static_cast<int64_t>(units) * base;
  int64_t half = product >= 0 ? divisor / 2 : -(divisor / 2);
  return static_cast<int32_t>((product + half) / divisor);
}

void CreateItem(const DialogItem& item, uint32_t dialog) {
  WindowSpec spec;
  spec.class_name = item.class_name;
  spec.title = item.text;
  spec.style = item.style | kWsChild;
  spec.x = DialogUnitsToPixelsX(item.x);
  spec.y = DialogUnitsToPixelsY(item.y);
  spec.width = DialogUnitsToPixelsX(item.width);
  spec.height = DialogUnitsToPixelsY(item.height);
  spec.parent = dialog;
  spec.id = item.id;
  CreateWindow(spec);
}

}  // namespace

void RegisterTemplateDialogClass() {
  WindowClass window_class;
  window_class.name = kTemplateDialogClass;
  window_class.procedure = TemplateDialogWindowProcedure;
  window_class.background = StockObjectHandle(StockObject::WhiteBrush);
  window_class.extra_bytes = kDialogExtraBytes;
  RegisterClass(window_class);
}

int32_t DialogUnitsToPixelsX(int32_t units) { return Scale(units, SystemFontSize().width, 4); }
int32_t DialogUnitsToPixelsY(int32_t units) { return Scale(units, SystemFontSize().height, 8); }

const DialogTemplate* FindRuntimeTemplate(std::string_view name) {
  for (const DialogTemplate& t : kRuntimeTemplates)
    if (SameIgnoringCase(name, t.name)) return &t;
  return nullptr;
}

uint32_t CreateTemplateDialog(const DialogTemplate& dialog, uint32_t owner) {
  if (owner != 0 && !IsWindow(owner)) return 0;
  FrameMetrics frame = FrameOf(dialog.style, false);
  WindowSpec spec;
  spec.class_name = kTemplateDialogClass;
  spec.title = dialog.caption;
  spec.style = dialog.style & ~kWsVisible;
  spec.x = DialogUnitsToPixelsX(dialog.x);
  spec.y = DialogUnitsToPixelsY(dialog.y);
  spec.width = DialogUnitsToPixelsX(dialog.width) + 2 * frame.border;
  spec.height = DialogUnitsToPixelsY(dialog.height) + 2 * frame.border + frame.caption;
  spec.owner = owner;
  uint32_t window = CreateWindow(spec);
  if (window == 0) return 0;
  for (const DialogItem& item : dialog.items) CreateItem(item, window);
  if ((dialog.style & kWsVisible) != 0) ShowWindow(window, kSwShowNormal);
  return window;
}

}  // namespace morven
