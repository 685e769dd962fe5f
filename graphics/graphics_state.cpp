/*
 * Defines the drawing, bitmap and print-job state declared in graphics_state.h, each at its
 * declared default.
 */
#include "graphics/graphics_state.h"

namespace morven {

uint32_t CurrentPen = 0;
BrushDescription KeptBrush;
uint8_t FontCharset = 0;
int32_t FontAngle = 0;
PaintBlock Painting;
PrintingState Printing;
int32_t LastBitmapWidth = 0;
int32_t LastBitmapHeight = 0;
int32_t LastBitmapColors = 0;
PrintPlacementArea PrintPlacement;

}  // namespace morven
