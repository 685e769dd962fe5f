/*
 * Size and colour-count globals of the last bitmap, zero at start.
 */
#include "graphics/bitmap_state.h"

namespace morven {

int32_t LastBitmapWidth = 0;
int32_t LastBitmapHeight = 0;
int32_t LastBitmapColors = 0;

}  // namespace morven
