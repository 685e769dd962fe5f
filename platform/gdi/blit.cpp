// Filling with the brush, copying pictures between contexts with raster operations,
// stretching, the transparent copy, and reading and putting pixels.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"

namespace morven::platform {
namespace {

struct Side {
  DeviceContext* context;
  Device* device;
  DrawSetup setup;
};

std::optional<Side> SideOf(uint32_t handle) {
  DeviceContext* c = FindContext(handle);
  Device* device = c != nullptr ? DeviceOf(*c) : nullptr;
  if (device == nullptr) return std::nullopt;
  return Side{c, device, SetupOf(*c, *device)};
}

// A logical rectangle of a context in its device's pixels, right side up.
RectF DevicePixels(const DrawSetup& s, double x, double y, double width, double height) {
  RectF r{x * s.scale_x + s.origin_x, y * s.scale_y + s.origin_y, width * s.scale_x, height * s.scale_y};
  if (r.width < 0) r = RectF{r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0) r = RectF{r.x, r.y + r.height, r.width, -r.height};
  return r;
}

// Device pixels beyond any picture: far enough out that nothing of a shape moves into
// view, near enough that sums of them stay in 32 bits.
constexpr double kFarOut = 1 << 28;

int32_t Pixel(double v) { return static_cast<int32_t>(std::lround(std::clamp(v, -kFarOut, kFarOut))); }

Rect Rounded(const RectF& r) { return Rect{Pixel(r.x), Pixel(r.y), Pixel(r.x + r.width), Pixel(r.y + r.height)}; }

RasterOp ToRasterOp(Rop rop) {
  switch (rop) {
    case Rop::SrcAnd: return RasterOp::And;
    case Rop::SrcPaint: return RasterOp::Or;
    case Rop::SrcInvert: return RasterOp::Xor;
    case Rop::DstInvert: return RasterOp::InvertTarget;
    case Rop::SrcCopy: break;
  }
  return RasterOp::Copy;
}

// Sizes beyond any picture are cut to this, so a transfer never walks billions of pixels.
constexpr int64_t kMaxExtent = 1 << 16;
int32_t Bounded(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxExtent, kMaxExtent)); }
// Positions and corners, counted in 64 bits and kept where sums of two stay in 32 bits.
int32_t Coordinate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -static_cast<int64_t>(kFarOut), static_cast<int64_t>(kFarOut)));
}

}  // namespace

void PatBlt(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr) return;
  auto* brush = FindObjectOf<BrushObject>(c->brush, HandleKind::Brush);
  Device* device = DeviceOf(*c);
  if (device == nullptr || brush == nullptr || brush->style == BrushStyle::Null) return;
  // Corners counted in 64 bits: a program's x + width may pass 32 bits.
  const int32_t x2 = Coordinate(int64_t{x} + width), y2 = Coordinate(int64_t{y} + height);
  x = Coordinate(x);
  y = Coordinate(y);
  Rect r{std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
  device->Begin(SetupOf(*c, *device))->FillRect(r, brush->colour);
}

void StretchBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
                int32_t sy, int32_t source_width, int32_t source_height, Rop rop) {
  std::optional<Side> to = SideOf(target), from = SideOf(source);
  if (!to || !from) return;
  width = Bounded(width);
  height = Bounded(height);
  RectF from_px = DevicePixels(from->setup, sx, sy, Bounded(source_width), Bounded(source_height));
  x = Coordinate(x);
  y = Coordinate(y);
  to->device->Begin(to->setup)->DrawPicture(Rect{x, y, x + width, y + height}, *from->device, from_px, ToRasterOp(rop));
}

void BitBltRop(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
               int32_t sy, Rop rop) {
  StretchBlt(target, x, y, width, height, source, sx, sy, width, height, rop);
}

void BitBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
            int32_t sy) {
  BitBltRop(target, x, y, width, height, source, sx, sy, Rop::SrcCopy);
}

PixelPicture ReadPixels(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height) {
  std::optional<Side> side = SideOf(context);
  if (!side) return PixelPicture{};
  return side->device->Read(Rounded(DevicePixels(side->setup, x, y, Bounded(width), Bounded(height))));
}

void DrawPixels(uint32_t context, int32_t x, int32_t y, const PixelPicture& picture, const std::vector<uint8_t>* mask) {
  std::optional<Side> side = SideOf(context);
  if (!side || picture.width <= 0 || picture.height <= 0) return;
  RectF at = DevicePixels(side->setup, x, y, 0, 0);
  side->device->Begin(side->setup)
      ->DrawPixels(static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y)), picture,
                   std::nullopt, mask);
}

void DrawIcon(uint32_t context, int32_t x, int32_t y, const IconPicture& icon) {
  std::optional<Side> side = SideOf(context);
  if (!side || icon.picture.width <= 0 || icon.picture.height <= 0) return;
  // The icon is combined with what it covers, then put back as plain pixels.
  PixelPicture covered = ReadPixels(context, x, y, icon.picture.width, icon.picture.height);
  if (covered.width == 0) return;
  DrawIconPicture(covered, icon, 0, 0);
  DrawPixels(context, x, y, covered, nullptr);
}

void TransparentBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
                    int32_t sy) {
  std::optional<Side> to = SideOf(target);
  if (!to || width <= 0 || height <= 0) return;
  PixelPicture area = ReadPixels(source, sx, sy, width, height);
  if (area.width < 2 || area.height < 1) return;
  // The key: the second pixel of the bottom row of the area.
  uint32_t key = area.pixels[static_cast<size_t>(area.height - 1) * area.width + 1];
  RectF at = DevicePixels(to->setup, x, y, 0, 0);
  to->device->Begin(to->setup)->DrawPixels(static_cast<int32_t>(std::lround(at.x)),
                                           static_cast<int32_t>(std::lround(at.y)), area, key, nullptr);
}

int64_t PixelAt(uint32_t context, int32_t x, int32_t y) {
  DeviceContext* c = FindContext(context);
  Device* device = c != nullptr ? DeviceOf(*c) : nullptr;
  return device != nullptr ? device->Pixel(x, y) : -1;
}

}  // namespace morven::platform
