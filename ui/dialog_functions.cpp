// The functions that create the runtime's dialogs: the empty template dialog that
// programs fill, the dialog window of class "DIALOG", and dialogs from templates.
#include "console/main_window.h"
#include "core/registration/builtin_functions.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"
#include "ui/control_creation.h"
#include "ui/dialog_template.h"

namespace morven {
namespace {

using namespace platform;

// The runtime's own module: its instance handle as programs read it.
constexpr uint32_t kRuntimeInstance = 0;

}  // namespace

// 0x42: module instance, parent, template. Only the runtime's own module can be
// read, and its templates are all named (so a decimal number, which would name a
// numeric resource, finds none); other modules' resources do not load here.
void DialogFromTemplateFunction() {
  uint32_t instance = ReadHandle(',');
  uint32_t parent = ReadHandle(',');
  const ShortString name = ReadTextForm(')', kKindString);
  const DialogTemplate* dialog = nullptr;
  if (instance == kRuntimeInstance) dialog = FindRuntimeTemplate(name.View());
  uint32_t window = dialog != nullptr ? CreateTemplateDialog(*dialog, parent) : 0;
  if (window != 0) ShowWindow(window, kSwShowNormal);
  HandleResult(window);
}

// 0xF6: parent, title, x, y, width, height. The dialog from "LDIALOG", retitled,
// placed (its z-order kept) and shown.
void TemplateDialogFunction() {
  uint32_t parent = ReadHandle(',');
  const ShortString title = ReadTextForm(',', kKindString);
  int32_t place[4];
  for (int i = 0; i < 4; ++i) place[i] = ReadLongForm(i < 3 ? ',' : ')');
  uint32_t dialog = CreateTemplateDialog(*FindRuntimeTemplate("LDIALOG"), parent);
  if (dialog != 0) {
    SetWindowText(dialog, title.View());
    SetWindowPos(dialog, 0, place[0], place[1], place[2], place[3], kSwpNoZOrder);
    ShowWindow(dialog, kSwShowNormal);
    GiveControlFont(dialog);
  }
  HandleResult(dialog);
}

// 0xF7: parent (0 for none), title, x, y, width, height. A window of class "DIALOG"
// with the main window's frame style, owned by the parent.
void DialogWindowFunction() {
  WindowSpec spec;
  spec.class_name = "DIALOG";
  spec.owner = ReadHandle(',');
  spec.title = ReadTextForm(',', kKindString).Str();
  spec.x = ReadLongForm(',');
  spec.y = ReadLongForm(',');
  spec.width = ReadLongForm(',');
  spec.height = ReadLongForm(')');
  spec.style = MainWindow.style_bits;
  uint32_t window = spec.owner == 0 || IsWindow(spec.owner) ? CreateWindow(spec) : 0;
  if (window != 0) ShowWindow(window, kSwShowNormal);
  HandleResult(window);
}

}  // namespace morven
