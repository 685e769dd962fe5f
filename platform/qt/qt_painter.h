#pragma once
// One drawing session on a QPainter that its device keeps: the painter's state is
// saved when the session begins and restored when it ends, so sessions on a device
// that stays painted (a printed page) do not leak into each other.
#include <QPainter>

#include "platform/gdi/device.h"

class QPainterPath;

namespace morven::platform {

class QtPainter : public Painter {
 public:
  QtPainter(QPainter& painter, const Device& device, const DrawSetup& setup);
  ~QtPainter() override;
  QtPainter(const QtPainter&) = delete;
  QtPainter& operator=(const QtPainter&) = delete;

  void FillRect(const Rect& logical, uint32_t colour) override;
  void DrawChar(int32_t x, int32_t baseline, char32_t code, const FontSpec& font, uint32_t colour) override;
  void DrawPicture(const Rect& to, const Device& source, const RectF& from, RasterOp op) override;
  void Plot(std::span<const Rect> runs, uint32_t colour) override;
  void FillPolygon(std::span<const PointF> outline, const Fill& fill, const Background& background) override;
  void FillRuns(std::span<const Rect> runs, const Fill& fill, const Background& background) override;
  void StrokeWide(std::span<const PointF> points, bool closed, double width, uint32_t colour) override;
  void DrawText(const PointF& at, const std::u32string& text, const FontSpec& font, int32_t angle, uint32_t colour,
                const Background& background) override;
  void DrawPixels(int32_t x, int32_t y, const PixelPicture& picture, std::optional<uint32_t> key,
                  const std::vector<uint8_t>* mask) override;

 private:
  void FillPath(const QPainterPath& path, const Fill& fill, const Background& background);

  const Device& device_;
  QPainter& painter_;
};

}  // namespace morven::platform
