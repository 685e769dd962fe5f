/*
 * Composites an IconPicture onto a PixelPicture by the AND/XOR mask rule, clipping to the target
 * first.
 */
#include "platform/gdi/pictures/pixel_picture.h"

#include <algorithm>

namespace morven::platform {

void DrawIconPicture(PixelPicture& target, const IconPicture& icon, int32_t x, int32_t y) {
  const PixelPicture& source = icon.picture;
  // 64-bit bounds: x and y come from programs and may be anywhere.
  int64_t first_col = std::max<int64_t>(0, -int64_t{x});
  // x = 90 on a 100-wide target with a 32-wide icon gives last_col 10, so columns 0..9.
  int64_t last_col = std::min<int64_t>(source.width, int64_t{target.width} - x);
  int64_t first_row = std::max<int64_t>(0, -int64_t{y});
  int64_t last_row = std::min<int64_t>(source.height, int64_t{target.height} - y);
  for (int64_t row = first_row; row < last_row; ++row) {
    for (int64_t col = first_col; col < last_col; ++col) {
      size_t from = static_cast<size_t>(row * source.width + col);
      uint32_t& to = target.pixels[static_cast<size_t>((row + y) * target.width + col + x)];
      // Mask 0: 0 ^ colour gives the colour; mask 1: target ^ colour. The top byte is cleared
      // either way.
      to = ((icon.mask[from] ? to : 0u) ^ source.pixels[from]) & 0x00FFFFFFu;
    }
  }
}

}  // namespace morven::platform
