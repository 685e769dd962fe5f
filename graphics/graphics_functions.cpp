// The functions of the drawing family: a pixel's colour and the clipboard's text.
#include "console/colour_state.h"
#include "console/main_window.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "graphics/clipboard_text.h"
#include "platform/gdi/drawing.h"

namespace morven {
namespace {

// What the system answers for a point outside the picture (CLR_INVALID).
constexpr uint32_t kInvalidColour = 0xFFFFFFFF;
// ... and what a program sees of it without TrueColorMode.
constexpr int32_t kInvalidPacked = 32767;

}  // namespace

void PixelFunction() {
  ReadArgument(',', kKindNumber);
  int32_t x = IntValue;
  ReadArgument(')', kKindNumber);
  int32_t y = IntValue;
  int64_t colour = platform::GetPixel(TargetContext, x, y);
  int32_t value = 0;
  if (colour < 0) value = TrueColorMode ? static_cast<int32_t>(kInvalidColour) : kInvalidPacked;
  else value = FromSystemColor(static_cast<uint32_t>(colour));
  IntegerResult(value, kTypeLong);
}

void ClipboardTextFunction() { StringResult(ClipboardText()); }

}  // namespace morven
