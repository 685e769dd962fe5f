#pragma once
// Dialog templates as data: a dialog's caption, style and size and its controls, with
// places and sizes in dialog units, built into real windows as Windows builds a
// dialog from a template resource.
#include <cstdint>
#include <span>
#include <string_view>

namespace morven {

struct DialogItem {
  uint32_t id;
  const char* class_name;
  uint32_t style;
  int32_t x, y, width, height;  // dialog units in the dialog's client area
  const char* text;
};

struct DialogTemplate {
  const char* name;  // the resource name; found without regard to letter case
  const char* caption;
  uint32_t style;
  int32_t x, y, width, height;  // dialog units; the size is the client area's
  std::span<const DialogItem> items;
  // The template's font (face and point size); nullptr: the system font.
  const char* font = nullptr;
  int32_t font_size = 0;
};

// The class of dialogs made from templates. Its procedure is the template dialog
// procedure, and what that leaves unhandled gets the default handling.
constexpr char kTemplateDialogClass[] = "#32770";
void RegisterTemplateDialogClass();

// The font a template's dialog and controls show (0: the system font) and the size of
// its dialog units: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its height.
struct DialogFont {
  uint32_t font = 0;
  int32_t base_width = 8;
  int32_t base_height = 15;
  int32_t ToPixelsX(int32_t units) const;
  int32_t ToPixelsY(int32_t units) const;
};
DialogFont FontOfTemplate(const DialogTemplate& dialog);

// The runtime's own template of that name, or nullptr.
const DialogTemplate* FindRuntimeTemplate(std::string_view name);

// Builds the dialog, owned by `owner` (0: none), with its controls; shown only when
// the template's style says so. 0 when the owner is no window or the system refused.
uint32_t CreateTemplateDialog(const DialogTemplate& dialog, uint32_t owner);

}  // namespace morven
