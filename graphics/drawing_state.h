#pragma once
// The drawing state of the program: the pen, brush and font it made (at most one of
// each), the brush description kept between brush commands, the charset and angle of
// new fonts, and the open STARTPAINT block.
#include <cstdint>

namespace morven {

extern uint32_t CurrentPen;
// CurrentBrush and CurrentFont live with the main window (console/main_window.h):
// clear screen with a colour and the controls use them too.

struct BrushDescription {
  int32_t style = 0;    // BS_ value: 0 solid, 1 hollow, 2 hatched
  uint32_t colour = 0;  // a system colour
  int32_t hatch = 0;
};
extern BrushDescription KeptBrush;
extern uint8_t FontCharset;
extern int32_t FontAngle;

struct PaintBlock {
  bool open = false;
  int32_t target = 0;  // the window handle given; -1 the memory bitmap
  uint32_t saved_target = 0, saved_mirror = 0;
};
extern PaintBlock Painting;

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
