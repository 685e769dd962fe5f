#pragma once
// A picture as plain pixels: rows top-down, each pixel 0x00RRGGBB (the layout of a
// 32-bit toolkit image). What the file readers and writers and the clipboard trade in.
#include <cstdint>
#include <vector>

namespace morven::platform {

struct PixelPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height, row-major, top row first
};

}  // namespace morven::platform
