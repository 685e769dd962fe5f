#pragma once
// Rectangles and regions in pixels, shared by windows and drawing. A rectangle
// excludes its right and bottom edge, as everywhere on this system.
#include <cstdint>
#include <vector>

namespace morven::platform {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

// A rectangle in fractional units: a source rectangle under a scaling mapping.
struct RectF {
  double x = 0, y = 0, width = 0, height = 0;
};

// A set of pixels as a union of rectangles (update regions and clips). The rectangles
// may overlap; only what they cover together counts.
struct Region {
  std::vector<Rect> rects;

  bool IsEmpty() const {
    for (const Rect& r : rects)
      if (!r.IsEmpty()) return false;
    return true;
  }
  void Add(const Rect& r) {
    if (!r.IsEmpty()) rects.push_back(r);
  }
  void Add(const Region& other) {
    for (const Rect& r : other.rects) Add(r);
  }
  void Clear() { rects.clear(); }
};

// The part of `whole` that `whole` moved by (dx, dy) no longer covers: at most a
// column and a row strip.
inline Region UncoveredByShift(const Rect& whole, int32_t dx, int32_t dy) {
  Region uncovered;
  dx = dx < -whole.Width() ? -whole.Width() : (dx > whole.Width() ? whole.Width() : dx);
  dy = dy < -whole.Height() ? -whole.Height() : (dy > whole.Height() ? whole.Height() : dy);
  if (dx > 0) uncovered.Add(Rect{whole.left, whole.top, whole.left + dx, whole.bottom});
  if (dx < 0) uncovered.Add(Rect{whole.right + dx, whole.top, whole.right, whole.bottom});
  if (dy > 0) uncovered.Add(Rect{whole.left, whole.top, whole.right, whole.top + dy});
  if (dy < 0) uncovered.Add(Rect{whole.left, whole.bottom + dy, whole.right, whole.bottom});
  return uncovered;
}

}  // namespace morven::platform
