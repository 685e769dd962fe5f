// Invalidation and painting: a window's update region, WM_PAINT when the queue is
// otherwise empty, and the limit a running paint puts on drawing.
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

bool Shown(const WindowRecord& w) { return w.show_state != kSwHide && w.show_state != kSwShowMinimized; }

Rect ClientRect(const WindowRecord& w) { return Rect{0, 0, w.surface->Width(), w.surface->Height()}; }

// The first window needing paint among these and their descendants, in z-order.
uint32_t FirstNeedingPaint(const std::vector<uint32_t>& windows) {
  for (uint32_t handle : windows) {
    WindowRecord* w = FindWindowRecord(handle);
    if (w == nullptr || !Shown(*w)) continue;
    if (!w->invalid.IsEmpty()) return handle;
    if (uint32_t child = FirstNeedingPaint(w->children); child != 0) return child;
  }
  return 0;
}

}  // namespace

void InvalidateWindow(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  w->invalid.Clear();
  w->invalid.Add(ClientRect(*w));
}

void UpdateWindow(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr || w->invalid.IsEmpty() || !Shown(*w)) return;
  SendMessage(window, kWmPaint, 0, 0);
}

void ScrollWindow(uint32_t window, int32_t dx, int32_t dy) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  w->surface->Shift(dx, dy);
  w->invalid.Add(UncoveredByShift(ClientRect(*w), dx, dy));
}

uint32_t WindowNeedingPaint() { return FirstNeedingPaint(TopLevelWindows()); }

void BeginPaint(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  w->paint_clip = w->invalid;
  w->invalid.Clear();
  w->surface->paint_clip = &w->paint_clip;
}

void EndPaint(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  w->surface->paint_clip = nullptr;
  w->paint_clip.Clear();
}

}  // namespace morven::platform
