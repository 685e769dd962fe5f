#include "platform/gdi/line_raster.h"

#include <algorithm>
#include <cstdlib>

namespace morven::platform {
namespace {

// The pixel counts of the thin dashed styles: dash, dot, dash-dot, dash-dot-dot.
constexpr int32_t kDash[] = {18, 6};
constexpr int32_t kDot[] = {3, 3};
constexpr int32_t kDashDot[] = {9, 6, 3, 6};
constexpr int32_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};

}  // namespace

std::span<const int32_t> DashPattern(int32_t pen_style) {
  switch (pen_style) {
    case 1: return kDash;
    case 2: return kDot;
    case 3: return kDashDot;
    case 4: return kDashDotDot;
    default: return {};
  }
}

void LineRaster::Put(int64_t x, int64_t y) {
  bool inside = x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom;
  Rect pixel{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + 1),
             static_cast<int32_t>(y + 1)};
  if (pattern_.empty()) {
    if (inside) drawn_.push_back(pixel);
    return;
  }
  if (inside) (phase_ % 2 == 0 ? drawn_ : gaps_).push_back(pixel);
  Skip(1);
}

void LineRaster::Skip(int64_t pixels) {
  if (pattern_.empty()) return;
  int64_t period = 0;
  for (int32_t n : pattern_) period += n;
  pixels %= period;
  while (pixels > 0) {
    int64_t step = std::min<int64_t>(pixels, pattern_[phase_] - used_);
    used_ += static_cast<int32_t>(step);
    pixels -= step;
    if (used_ >= pattern_[phase_]) {
      used_ = 0;
      phase_ = (phase_ + 1) % pattern_.size();
    }
  }
}

void LineRaster::Line(PixelPoint from, PixelPoint to) {
  // Bresenham along the major axis, the end point itself not drawn. Pixel i lies i
  // steps along the major axis and ceil((i * minor - major / 2) / major) steps along
  // the minor one, so only the steps inside the picture are walked.
  bool x_major = std::llabs(static_cast<int64_t>(to.x) - from.x) >= std::llabs(static_cast<int64_t>(to.y) - from.y);
  int64_t a0 = x_major ? from.x : from.y, a1 = x_major ? to.x : to.y;
  int64_t b0 = x_major ? from.y : from.x, b1 = x_major ? to.y : to.x;
  int64_t major = std::llabs(a1 - a0), minor = std::llabs(b1 - b0);
  int64_t sa = a1 >= a0 ? 1 : -1, sb = b1 >= b0 ? 1 : -1;
  int64_t lo = x_major ? bounds_.left : bounds_.top, hi = (x_major ? bounds_.right : bounds_.bottom) - 1;
  // Steps i with a0 + sa * i inside [lo, hi].
  int64_t first = sa > 0 ? lo - a0 : a0 - hi;
  int64_t last = sa > 0 ? hi - a0 : a0 - lo;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, major - 1);
  if (first > last) {
    Skip(major);
    return;
  }
  Skip(first);
  int64_t half = major / 2;
  for (int64_t i = first; i <= last; ++i) {
    __int128 over = static_cast<__int128>(i) * minor - half;  // coordinates far outside do not overflow
    auto m = static_cast<int64_t>(over > 0 ? (over + major - 1) / major : 0);
    int64_t a = a0 + sa * i, b = b0 + sb * m;
    if (x_major) Put(a, b);
    else Put(b, a);
  }
  Skip(major - 1 - last);
}

void RasterPolyline(LineRaster& raster, std::span<const PixelPoint> points, bool closed) {
  for (size_t i = 1; i < points.size(); ++i) raster.Line(points[i - 1], points[i]);
  if (closed && points.size() > 1) raster.Line(points.back(), points.front());
}

}  // namespace morven::platform
