#pragma once
// What the drawing commands share: the window they need, the print job's scale, and the
// program's pen, brush and font objects (their state is in graphics/graphics_state.h).
#include <cstdint>

namespace morven {

// Stops with message 237 when there is no main window and no STARTPAINT block.
void RequireWindow();

// While a print job runs, coordinates and sizes of the drawing commands are
// multiplied by this (PrintScale); otherwise 1.
int32_t PrintScale();
// A program's coordinate or size scaled so: multiplied in 64 bits and kept in the
// 32-bit range (a coordinate of 434567890 times 10 is no page position anyway).
int32_t PrintScaled(int32_t value);

// Makes `made` the program's object of its kind in place of `current`: the object
// the contexts held before the program's goes back in, the old one is deleted, the new
// one is selected into both contexts. Clear screen with a colour uses it for brushes.
void ReplaceProgramObject(uint32_t& current, uint32_t made);

// The end of the run: the program's objects leave the contexts and are deleted, the
// memory bitmap with them.
void ReleaseDrawingObjects();

}  // namespace morven
