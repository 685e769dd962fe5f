#pragma once
// Thin lines as GDI draws them: one pixel wide, from the first point up to but not
// including the last, stepping along the longer axis. Dashed styles repeat a pattern
// of pixel counts along the line, carried over from segment to segment of a figure.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace morven::platform {

struct PixelPoint {
  int32_t x = 0, y = 0;
};

// The dash pattern of a thin pen style: alternating counts of drawn and skipped
// pixels; empty for a solid line.
std::span<const int32_t> DashPattern(int32_t pen_style);

// Walks the pattern along the pixels of a figure.
class LineRaster {
 public:
  // Pixels outside `bounds` (the picture) are left out, however long the line.
  LineRaster(std::span<const int32_t> pattern, const Rect& bounds) : pattern_(pattern), bounds_(bounds) {}

  // Adds the pixels of the line from `from` to `to` (the last one left out).
  void Line(PixelPoint from, PixelPoint to);

  // The pixels in the pen's colour and those in the gaps, as 1-pixel rectangles.
  const std::vector<Rect>& Drawn() const { return drawn_; }
  const std::vector<Rect>& Gaps() const { return gaps_; }

 private:
  void Put(int64_t x, int64_t y);
  void Skip(int64_t pixels);

  std::span<const int32_t> pattern_;
  Rect bounds_;
  size_t phase_ = 0;  // index into the pattern
  int32_t used_ = 0;  // pixels used of the current entry
  std::vector<Rect> drawn_, gaps_;
};

// A line's pixels, for a figure given as points (closed: back to the first point).
void RasterPolyline(LineRaster& raster, std::span<const PixelPoint> points, bool closed);

}  // namespace morven::platform
