#pragma once
// What the bitmap commands leave for programs to read: the size of the bitmap last
// loaded (file, resource, clipboard) or of the area last saved or put on the
// clipboard, and the colour count of the last BMP file read.
#include <cstdint>

namespace morven {

extern int32_t LastBitmapWidth;
extern int32_t LastBitmapHeight;
extern int32_t LastBitmapColors;

// Where a BMP file drawn while printing goes on the page (logical units before
// PrintScale): left, top, and a size, -1 for the picture's own.
struct PrintPlacementArea {
  int32_t left = 0, top = 0, width = -1, height = -1;
};
extern PrintPlacementArea PrintPlacement;

}  // namespace morven
