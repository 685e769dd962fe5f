#pragma once
// Writes PNG files (8-bit RGBA, zlib-compressed) for the build's icon pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace morven::packaging {

// width x height pixels, row-major from the top, each 0xAARRGGBB.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const RgbaPicture& picture);

}  // namespace morven::packaging
