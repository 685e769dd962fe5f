#pragma once
// The state of the drawing commands, bitmaps and print jobs, in one place; defined in
// graphics/graphics_state.cpp. CurrentBrush and CurrentFont live with the main window
// (console/main_window.h): clear screen with a colour and the controls use them too.
#include <cstdint>
#include <memory>

#include "platform/print/printer.h"

namespace morven {

// The pen the program made last (at most one at a time), 0 for none.
extern uint32_t CurrentPen;

// The brush description kept between brush commands (KeptBrush).
struct BrushDescription {
  int32_t style = 0;    // BS_ value: 0 solid, 1 hollow, 2 hatched
  uint32_t colour = 0;  // a system colour
  int32_t hatch = 0;
};
extern BrushDescription KeptBrush;

// The character set and the angle (escapement and orientation) of the fonts made from
// now on.
extern uint8_t FontCharset;
extern int32_t FontAngle;

// The open STARTPAINT block (Painting).
struct PaintBlock {
  bool open = false;
  int32_t target = 0;  // the window handle given; -1 the memory bitmap
  uint32_t saved_target = 0, saved_mirror = 0;
};
extern PaintBlock Painting;

// The print job (Printing). While a job is open both drawing contexts are the printer's.
struct PrintingState {
  bool printing = false;                    // between the start-print and the end-print command
  std::unique_ptr<platform::PrintJob> job;  // the open document on the default printer
  uint32_t context = 0;                     // the printer's drawing context (both contexts while printing)
  // TargetContext and MirrorContext as they were at start-print.
  uint32_t saved_target = 0, saved_mirror = 0;
};
extern PrintingState Printing;

// What the bitmap commands leave for programs to read: the size of the bitmap last
// loaded (file, resource, clipboard) or of the area last saved or put on the
// clipboard, and the colour count of the last BMP file read.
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
