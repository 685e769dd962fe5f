#pragma once
// Pictures as plain pixel arrays, the form in which BMP and ICO files and the
// runtime's own icons come and go. No host objects: the toolkit turns them into
// images of its own (a QImage of Format_RGB32 can wrap `pixels` as they are, once the
// top byte is set to 0xFF, which that format expects).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morven::platform {

// width x height pixels, row-major from the top row down, each 0x00RRGGBB (blue in
// the low byte, as Format_RGB32 keeps them in memory; note that drawing colours are
// 0x00BBGGRR: RgbFromColorValue/ColorValueFromRgb convert). pixels.size() is
// width * height.
struct PixelPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An icon or mouse pointer: colours with an AND mask, drawn as Windows draws icons:
// where the mask is 0 the colour replaces the target pixel; where it is 1 the target
// pixel is XORed with the colour (black keeps it: transparent; white inverts it).
// mask.size() is width * height of the picture, one byte (0 or 1) per pixel.
struct IconPicture {
  PixelPicture picture;
  std::vector<uint8_t> mask;
  // The point of a mouse pointer that is its position; (0, 0) for icons.
  int32_t hot_x = 0;
  int32_t hot_y = 0;
};

constexpr uint32_t RgbFromColorValue(uint32_t bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
constexpr uint32_t ColorValueFromRgb(uint32_t rgb) { return RgbFromColorValue(rgb); }

// Draws an icon with its top-left corner at (x, y) of target, by the mask rule above;
// what falls outside target is left out.
void DrawIconPicture(PixelPicture& target, const IconPicture& icon, int32_t x, int32_t y);

}  // namespace morven::platform
