// Placement: frames, moving and sizing, show states and the z-order.
#include <algorithm>

#include "platform/user/control_messages.h"
#include "platform/user/dialogs/menu.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

// Our non-client metrics (Windows' classic ones).
constexpr int32_t kSizingBorder = 4;
// The border of a framed window that cannot be resized; FrameOf uses kSizingBorder instead only
// when kWsThickFrame is set.
constexpr int32_t kFixedBorder = 3;
constexpr int32_t kCaptionHeight = 19;
constexpr int32_t kMenuHeight = 19;

// WM_SIZE's second parameter: the client width and height packed by PointParam.
int32_t ClientSizeParam(const WindowRecord& w) {
  int32_t cw = 0, ch = 0;
  ClientSizeOf(w, cw, ch);
  return PointParam(cw, ch);
}

// The surface follows the client size; the view follows the rectangle.
void ApplyGeometry(WindowRecord& w) {
  int32_t cw = 0, ch = 0;
  SurfaceSizeOf(w, cw, ch);
  // A control keeps the one-pixel surface it was made with until it gets a canvas, so only
  // pictures and canvases follow the client size; the view is placed from the rectangle either
  // way.
  if (w.window_class->widget == WidgetKind::Picture || w.canvas) w.surface->Resize(cw, ch);
  w.view->Place();
}

// The handle is kept and the record looked up again after each SendMessage, because a window
// procedure may destroy the window while it handles a message.
void SendSizeMessages(WindowRecord& w, bool sized, bool moved, uint32_t size_kind) {
  uint32_t handle = w.handle;
  if (sized) {
    // Only top-level windows are asked for their size limits.
    if (w.parent == 0) SendMessage(handle, kWmGetMinMaxInfo, 0, 0);
    if (WindowRecord* still = FindWindowRecord(handle)) {
      InvalidateWindow(handle);
      // A minimised window reports a size of 0 rather than its client size.
      SendMessage(handle, kWmSize, size_kind, size_kind == kSizeMinimized ? 0 : ClientSizeParam(*still));
    }
  }
  WindowRecord* still = FindWindowRecord(handle);
  if (moved && still != nullptr) {
    FrameMetrics f = FrameOf(still->style, HasMenuBar(*still));
    // WM_MOVE reports the client area's origin, not the outer corner: a window at (100, 50) with a
    // sizing border, caption and menu reports (104, 92), that is 50 + 4 + 19 + 19.
    SendMessage(handle, kWmMove, 0,
                PointParam(still->rect.left + f.border, still->rect.top + f.border + f.caption + f.menu));
  }
}

// Takes the window out of its sibling list and puts it back in the new place; a window that is not
// in its list is left alone. The list runs topmost first, so kHwndBottom puts it at the end.
void Restack(WindowRecord& w, int32_t insert_after) {
  std::vector<uint32_t>& order = ZOrderOf(w);
  auto it = std::find(order.begin(), order.end(), w.handle);
  if (it == order.end()) return;
  order.erase(it);
  if (insert_after == kHwndBottom) {
    order.push_back(w.handle);
    return;
  }
  auto after = std::find(order.begin(), order.end(), static_cast<uint32_t>(insert_after));
  // An insert_after of 1 or less, or a handle that is not among the siblings, puts the window
  // first (topmost).
  if (insert_after > 1 && after != order.end()) order.insert(after + 1, w.handle);
  else order.insert(order.begin(), w.handle);
}

void ChangeZOrder(WindowRecord& w, int32_t insert_after) {
  // Setting or clearing topmost changes the flag and the view, then places the window on top of
  // its list like kHwndTop.
  if (insert_after == kHwndTopMost || insert_after == kHwndNoTopMost) {
    bool topmost = insert_after == kHwndTopMost;
    if (topmost != w.topmost) {
      w.topmost = topmost;
      w.view->SetTopMost(topmost);
    }
    insert_after = kHwndTop;
  }
  Restack(w, insert_after);
  // The view is raised in every case except a move to the bottom.
  if (insert_after == kHwndBottom) w.view->Lower();
  else w.view->Raise();
}

bool SameSize(const Rect& a, const Rect& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

}  // namespace

// A thick frame with a caption gives a border of 4 and a caption of 19, plus 19 for a menu bar. A
// popup with none of the frame bits gets only the menu row.
FrameMetrics FrameOf(uint32_t style, bool has_menu) {
  // A child's only frame is its thin border, when it has one.
  if ((style & kWsChild) != 0) return FrameMetrics{(style & kWsBorder) != 0 ? 1 : 0, 0, 0};
  bool popup = (style & kWsPopup) != 0;
  bool framed = (style & (kWsThickFrame | kWsCaption | kWsSysMenu | kWsMinimizeBox | kWsMaximizeBox)) != 0;
  FrameMetrics f{0, 0, has_menu ? kMenuHeight : 0};
  if (popup && !framed) return f;
  f.border = (style & kWsThickFrame) != 0 ? kSizingBorder : kFixedBorder;
  // A popup gets a caption only when every bit of kWsCaption is set; any other window that reaches
  // here always gets one.
  if (!popup || (style & kWsCaption) == kWsCaption) f.caption = kCaptionHeight;
  return f;
}

bool HasMenuBar(const WindowRecord& w) { return w.menu != 0 && IsMenu(w.menu); }

void NoteFrameChanged(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  int32_t cw = 0, ch = 0;
  SurfaceSizeOf(*w, cw, ch);
  // These are read before ApplyGeometry resizes the surface, so they can show whether the client
  // size changed.
  int32_t before_w = w->surface->Width(), before_h = w->surface->Height();
  ApplyGeometry(*w);
  // The children's views sit below the menu row.
  for (uint32_t child : w->children)
    if (WindowRecord* c = FindWindowRecord(child); c != nullptr && c->view != nullptr) c->view->Place();
  // Controls are left out because their one-pixel surface says nothing about their client size.
  if (w->window_class->widget == WidgetKind::Picture && (before_w != cw || before_h != ch))
    SendSizeMessages(*w, true, false, kSizeRestored);
}

// For example, a 300×200 rectangle with a border of 4, a caption of 19 and a menu of 19 gives
// 292×154. Sizes that would be negative become 0.
void ClientSizeOf(const WindowRecord& w, int32_t& width, int32_t& height) {
  FrameMetrics f = FrameOf(w.style, HasMenuBar(w));
  width = std::max(w.rect.Width() - 2 * f.border, 0);
  height = std::max(w.rect.Height() - 2 * f.border - f.caption - f.menu, 0);
}

void SurfaceSizeOf(const WindowRecord& w, int32_t& width, int32_t& height) {
  ClientSizeOf(w, width, height);
  // A display size of 0 is treated as 1, so the cap never goes below one pixel.
  width = std::min(width, std::max(DisplayWidth(), 1));
  height = std::min(height, std::max(DisplayHeight(), 1));
}

// Each value is clamped in 64 bits before it is narrowed, so out-of-range positions stop at the
// bounds and a negative size becomes 0: a width of −5 gives an empty rectangle at x.
Rect PlacementRect(int64_t x, int64_t y, int64_t width, int64_t height) {
  const auto left = static_cast<int32_t>(std::clamp<int64_t>(x, kMinWindowPosition, kMaxWindowPosition));
  const auto top = static_cast<int32_t>(std::clamp<int64_t>(y, kMinWindowPosition, kMaxWindowPosition));
  const auto w = static_cast<int32_t>(std::clamp<int64_t>(width, 0, kMaxWindowSize));
  const auto h = static_cast<int32_t>(std::clamp<int64_t>(height, 0, kMaxWindowSize));
  return Rect{left, top, left + w, top + h};
}

Rect FittedRect(WindowRecord& w, Rect r) {
  if (w.window_class->fit_height != nullptr)
    r.bottom = r.top + std::clamp(w.window_class->fit_height(w, r.Height()), 0, kMaxWindowSize);
  return r;
}

void SendCreationSizeMessages(uint32_t window) {
  if (WindowRecord* w = FindWindowRecord(window)) SendSizeMessages(*w, true, true, kSizeRestored);
}

bool SetWindowPos(uint32_t window, int32_t insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return false;
  Rect old = w->rect;
  Rect r = old;
  // With kSwpNoMove the old position stays. A size change is measured from the new corner and
  // passes through the class's fit_height; a move alone keeps the old size without refitting it.
  if ((flags & kSwpNoMove) == 0) r = PlacementRect(x, y, old.Width(), old.Height());
  if ((flags & kSwpNoSize) == 0) r = FittedRect(*w, PlacementRect(r.left, r.top, width, height));
  w->rect = r;
  // The rectangle to restore to is updated only outside the maximised and minimised states, so
  // leaving those states returns to it.
  if (w->show_state != kSwShowMaximized && w->show_state != kSwShowMinimized) w->normal_rect = r;
  if ((flags & kSwpNoZOrder) == 0) ChangeZOrder(*w, insert_after);
  ApplyGeometry(*w);
  // Messages go out only after the rectangle, z-order and geometry are all applied. WM_SIZE is
  // sent only for a new size, WM_MOVE only for a new corner.
  SendSizeMessages(*w, !SameSize(r, old), r.left != old.left || r.top != old.top, kSizeRestored);
  return true;
}

void ShowWindow(uint32_t window, int32_t command) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  int32_t before = w->show_state;
  if (command == kSwShowDefault) command = kSwShowNormal;
  // Hiding changes neither the rectangle nor the surface, and sends no size messages.
  if (command == kSwHide) {
    w->view->Show(kSwHide);
    w->show_state = kSwHide;
    return;
  }
  w->show_state = command;
  Rect old = w->rect;
  uint32_t size_kind = kSizeRestored;
  if (command == kSwShowMaximized) {
    FrameMetrics f = FrameOf(w->style, HasMenuBar(*w));
    // The rectangle reaches past the display by the border, so the border is off screen: on a
    // 1024×768 display with a border of 4 it is (−4, −4, 1028, 772).
    w->rect = Rect{-f.border, -f.border, DisplayWidth() + f.border, DisplayHeight() + f.border};
    size_kind = kSizeMaximized;
  } else if (command == kSwShowMinimized) {
    size_kind = kSizeMinimized;
  } else {
    w->rect = w->normal_rect;
  }
  if (command == kSwShowMinimized) {
    w->view->Show(kSwShowMinimized);
  } else {
    ApplyGeometry(*w);
    w->view->Show(kSwShowNormal);
    w->view->Raise();
  }
  // Entering or leaving the minimised state counts as a size change even when the rectangle is the
  // same, since WM_SIZE then reports 0 or the real size.
  bool sized = before == kSwShowMinimized || command == kSwShowMinimized || !SameSize(w->rect, old);
  bool moved = w->rect.left != old.left || w->rect.top != old.top;
  // A window shown from the hidden state is invalidated so that it gets painted.
  if (before == kSwHide) InvalidateWindow(window);
  if (sized || moved) SendSizeMessages(*w, sized, moved, size_kind);
  // A top-level window shown for the first time becomes active and takes the focus;
  // a child does not.
  if (before == kSwHide && command != kSwShowMinimized && w->parent == 0 && FindWindowRecord(window) != nullptr) {
    SetActiveWindow(window);
    SetFocus(window);
  }
}

// Only the window's own show state counts: a minimised window is visible, and its parents are not
// consulted.
bool IsWindowVisible(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr && w->show_state != kSwHide;
}

bool IsTopMost(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr && w->topmost;
}

Rect WindowRect(uint32_t window) {
  // The desktop has no record, so its rectangle is the display; an unknown handle gives an empty
  // rectangle.
  if (IsDesktopWindow(window)) return Rect{0, 0, DisplayWidth(), DisplayHeight()};
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr ? w->rect : Rect{};
}

void ClientSize(uint32_t window, int32_t& width, int32_t& height) {
  // The outputs are zeroed first, so an unknown handle gives 0×0.
  width = height = 0;
  if (WindowRecord* w = FindWindowRecord(window)) ClientSizeOf(*w, width, height);
}

}  // namespace morven::platform
