// Filling with the brush, copying pictures between contexts, reading pixels.
#include <algorithm>

#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"

namespace morven::platform {

void PatBlt(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr) return;
  auto* brush = FindObjectOf<BrushObject>(c->brush, HandleKind::Brush);
  Device* device = DeviceOf(*c);
  if (device == nullptr || brush == nullptr || brush->style == BrushStyle::Null) return;
  Rect r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  device->Begin(SetupOf(*c, *device))->FillRect(r, brush->colour);
}

void BitBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
            int32_t sy) {
  DeviceContext* tc = FindContext(target);
  DeviceContext* sc = FindContext(source);
  if (tc == nullptr || sc == nullptr) return;
  Device* to = DeviceOf(*tc);
  Device* from = DeviceOf(*sc);
  if (to == nullptr || from == nullptr) return;
  // The source rectangle in the source's pixels, drawn into the target's mapping.
  DrawSetup s = SetupOf(*sc, *from);
  RectF from_px{sx * s.scale_x + s.origin_x, sy * s.scale_y + s.origin_y, width * s.scale_x, height * s.scale_y};
  if (from_px.width < 0) from_px = RectF{from_px.x + from_px.width, from_px.y, -from_px.width, from_px.height};
  if (from_px.height < 0) from_px = RectF{from_px.x, from_px.y + from_px.height, from_px.width, -from_px.height};
  to->Begin(SetupOf(*tc, *to))->DrawPicture(Rect{x, y, x + width, y + height}, *from, from_px);
}

int64_t PixelAt(uint32_t context, int32_t x, int32_t y) {
  DeviceContext* c = FindContext(context);
  Device* device = c != nullptr ? DeviceOf(*c) : nullptr;
  return device != nullptr ? device->Pixel(x, y) : -1;
}

}  // namespace morven::platform
