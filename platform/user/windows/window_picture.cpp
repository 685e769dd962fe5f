// Pictures of windows as the user sees them, for printed copies: the client area with
// its controls, or the whole window. The host's window manager draws the real frame,
// which cannot be read back; the whole window gets a plain frame of our own instead
// (the face colour, and the caption bar in the active caption's colour).
#include <algorithm>

#include "platform/user/windows/window.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {
namespace {

constexpr uint32_t kFrameFace = 0xC0C0C0;      // 0x00RRGGBB
constexpr uint32_t kActiveCaption = 0x000080;  // navy

PixelPicture Filled(int32_t width, int32_t height, uint32_t colour) {
  PixelPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, colour);
  return picture;
}

void FillArea(PixelPicture& into, const Rect& area, uint32_t colour) {
  for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, into.height); ++y)
    for (int32_t x = std::max(area.left, 0); x < std::min(area.right, into.width); ++x)
      into.pixels[static_cast<size_t>(y) * into.width + x] = colour;
}

// Puts a piece at (x, y), cut to the picture.
void Put(PixelPicture& into, const PixelPicture& piece, int32_t x, int32_t y) {
  for (int32_t row = 0; row < piece.height; ++row) {
    int32_t ty = y + row;
    if (ty < 0 || ty >= into.height) continue;
    for (int32_t col = 0; col < piece.width; ++col) {
      int32_t tx = x + col;
      if (tx >= 0 && tx < into.width) into.pixels[static_cast<size_t>(ty) * into.width + tx] = piece.At(col, row);
    }
  }
}

// The host's picture of the window (with the controls on it), else its surface.
PixelPicture ShownClient(const WindowRecord& w) {
  std::unique_ptr<Device> shown = w.view != nullptr ? w.view->Picture() : nullptr;
  const Device& device = shown != nullptr ? *shown : *w.surface;
  return device.Read(Rect{0, 0, device.Width(), device.Height()});
}

}  // namespace

PixelPicture ClientPicture(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr ? ShownClient(*w) : PixelPicture{};
}

PixelPicture WholeWindowPicture(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr || w->rect.Width() <= 0 || w->rect.Height() <= 0) return PixelPicture{};
  PixelPicture whole = Filled(w->rect.Width(), w->rect.Height(), kFrameFace);
  FrameMetrics f = FrameOf(w->style, HasMenuBar(*w));
  FillArea(whole, Rect{f.border, f.border, whole.width - f.border, f.border + f.caption}, kActiveCaption);
  // A control's view shows the whole control, its border included.
  bool control = w->window_class->widget != WidgetKind::Picture;
  int32_t client_x = control ? 0 : f.border, client_y = control ? 0 : f.border + f.caption + f.menu;
  Put(whole, ShownClient(*w), client_x, client_y);
  return whole;
}

}  // namespace morven::platform
