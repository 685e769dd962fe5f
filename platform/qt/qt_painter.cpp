// Drawing operations on a QPainter: the raster engine of pictures in memory and the
// PDF engine of printed pages draw the same way, antialiasing off everywhere.
#include "platform/qt/qt_painter.h"

#include <QPainterPath>
#include <QRegion>

#include "platform/qt/image_device.h"

namespace morven::platform {
namespace {

// Takes red from the lowest byte, green from the next and blue from the third, and drops the top
// byte: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
QColor ToQColor(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Each rectangle becomes a QRect at its left and top with its width and height, and the result is
// their union. An empty list gives an empty region.
QRegion ToQRegion(const Region& region) {
  QRegion q;
  for (const Rect& r : region.rects) q += QRect(r.left, r.top, r.Width(), r.Height());
  return q;
}

// Maps each raster operation to Qt's bitwise raster mode. Copy, and any value not listed, becomes
// Source, which replaces the target pixels outright.
QPainter::CompositionMode CompositionOf(RasterOp op) {
  switch (op) {
    case RasterOp::And: return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Or: return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::Xor: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::InvertTarget: return QPainter::RasterOp_NotDestination;
    case RasterOp::Copy: break;
  }
  return QPainter::CompositionMode_Source;
}

// The 8 x 8 hatch patterns, lines through the device's origin: whether (x, y) is on one.
bool OnHatch(Hatch hatch, int x, int y) {
  // Positions inside the 8 x 8 tile: Horizontal is row 0, Vertical column 0, BackwardDiagonal runs
  // from (7, 0) to (0, 7), and the two cross kinds combine those tests. A value outside the switch
  // gives an empty tile.
  switch (hatch) {
    case Hatch::Horizontal: return y == 0;
    case Hatch::Vertical: return x == 0;
    case Hatch::ForwardDiagonal: return x == y;
    case Hatch::BackwardDiagonal: return x + y == 7;
    case Hatch::Cross: return x == 0 || y == 0;
    case Hatch::DiagonalCross: return x == y || x + y == 7;
  }
  return false;
}

// Pixels off the lines stay fully transparent, so whatever lies beneath shows between them; pixels
// on the lines get the colour with full alpha.
QBrush HatchBrush(Hatch hatch, uint32_t colour) {
  QImage tile(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tile.setPixel(x, y, OnHatch(hatch, x, y) ? (0xFF000000u | RgbFromColorValue(colour)) : 0u);
  return QBrush(tile);
}

// Drawing in device pixels for the span of one operation, whatever the mapping.
class DeviceSpace {
 public:
  // Saves first so that the destructor's restore undoes the reset transform and everything the
  // operation changes, such as DrawText's translate and rotate or StrokeWide's pen.
  explicit DeviceSpace(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.resetTransform();
  }
  ~DeviceSpace() { painter_.restore(); }

 private:
  QPainter& painter_;
};

}  // namespace

// Saves before any change, so the hints, clip and mapping set here are undone by the destructor.
// The clip is the device's bounds cut by the paint clip and the context clip; when neither is
// given, no clip is set.
QtPainter::QtPainter(QPainter& painter, const Device& device, const DrawSetup& setup)
    : device_(device), painter_(painter) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (setup.paint_clip != nullptr || setup.context_clip != nullptr) {
    QRegion clip(0, 0, device.Width(), device.Height());
    if (setup.paint_clip != nullptr) clip &= ToQRegion(*setup.paint_clip);
    if (setup.context_clip != nullptr) clip &= ToQRegion(*setup.context_clip);
    painter_.setClipRegion(clip);
  }
  // Logical x maps to scale_x * x + origin_x: with scale 2 and origin 10, logical 5 lands on
  // device pixel 20. FillRect, DrawChar and DrawPicture draw through this mapping; the other
  // operations open a DeviceSpace.
  painter_.setTransform(QTransform(setup.scale_x, 0, 0, setup.scale_y, setup.origin_x, setup.origin_y));
}

QtPainter::~QtPainter() { painter_.restore(); }

// None draws nothing and Solid fills with the colour. A hatch first fills the whole path with the
// background colour when the background is opaque, then draws the lines over it; with a
// transparent background the target stays visible between the lines.
void QtPainter::FillPath(const QPainterPath& path, const Fill& fill, const Background& background) {
  if (fill.kind == Fill::Kind::None) return;
  if (fill.kind == Fill::Kind::Solid) {
    painter_.fillPath(path, ToQColor(fill.colour));
    return;
  }
  if (background.opaque) painter_.fillPath(path, ToQColor(background.colour));
  // Pins the brush's tiles to device (0, 0), so hatches in separate fills line up with each other.
  painter_.setBrushOrigin(0, 0);
  painter_.fillPath(path, HatchBrush(fill.hatch, fill.colour));
}

void QtPainter::FillRect(const Rect& r, uint32_t colour) {
  painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(colour));
}

void QtPainter::DrawChar(int32_t x, int32_t baseline, char32_t code, const FontSpec& font, uint32_t colour) {
  painter_.setFont(RealisedFont(font));
  painter_.setPen(ToQColor(colour));
  // Code points above 0xFFFF need a surrogate pair, which fromUcs4 builds; all other code points
  // fit in one QChar.
  QString text = code > 0xFFFF ? QString::fromUcs4(&code, 1) : QString(QChar(static_cast<char16_t>(code)));
  painter_.drawText(x, baseline, text);
}

// The composition mode is set for the operation's raster op and reset to SourceOver afterwards.
// InvertTarget ignores the source: filling under NotDestination inverts each target pixel,
// whatever the fill colour.
void QtPainter::DrawPicture(const Rect& to, const Device& source, const RectF& from, RasterOp op) {
  // Only pictures in memory can be read; a printer page is no source.
  const auto* memory = dynamic_cast<const ImageDevice*>(&source);
  if (memory == nullptr) return;
  const QImage& picture = memory->Image();
  QRectF target(to.left, to.top, to.Width(), to.Height());
  QRectF area(from.x, from.y, from.width, from.height);
  painter_.setCompositionMode(CompositionOf(op));
  if (op == RasterOp::InvertTarget) painter_.fillRect(target, Qt::white);
  // Copying within one picture reads the picture as it was before the copy.
  else if (&source == &device_) painter_.drawImage(target, picture.copy(), area);
  else painter_.drawImage(target, picture, area);
  // Resets the mode explicitly, because the saved state is only restored when the session ends,
  // and later operations in the same session would otherwise draw with the raster op.
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Runs are device-pixel rectangles filled solid, without the session's mapping.
void QtPainter::Plot(std::span<const Rect> runs, uint32_t colour) {
  DeviceSpace space(painter_);
  QColor c = ToQColor(colour);
  for (const Rect& r : runs) painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), c);
}

void QtPainter::FillPolygon(std::span<const PointF> outline, const Fill& fill, const Background& background) {
  DeviceSpace space(painter_);
  QPolygonF polygon;
  for (const PointF& p : outline) polygon << QPointF(p.x, p.y);
  QPainterPath path;
  // Odd-even filling leaves holes where an outline crosses itself: in a five-pointed star, the
  // inner pentagon stays unfilled.
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(polygon);
  FillPath(path, fill, background);
}

void QtPainter::FillRuns(std::span<const Rect> runs, const Fill& fill, const Background& background) {
  DeviceSpace space(painter_);
  QPainterPath path;
  // All runs go into one path, so a hatch continues across them and an opaque background is filled
  // once.
  for (const Rect& r : runs) path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
  FillPath(path, fill, background);
}

void QtPainter::StrokeWide(std::span<const PointF> points, bool closed, double width, uint32_t colour) {
  DeviceSpace space(painter_);
  QPolygonF polygon;
  for (const PointF& p : points) polygon << QPointF(p.x, p.y);
  // Round caps and joins. NoBrush keeps a closed outline from being filled.
  painter_.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter_.setBrush(Qt::NoBrush);
  if (closed) painter_.drawPolygon(polygon);
  else painter_.drawPolyline(polygon);
}

// The text's cell is anchored at its top left: the origin moves to `at` and is rotated, and the
// baseline sits at the ascent below that origin. An angle of 900 rotates by -90 degrees, so the
// text runs upward on the device. An opaque background box, one advance wide and one font height
// tall, turns with the text.
void QtPainter::DrawText(const PointF& at, const std::u32string& text, const FontSpec& font, int32_t angle,
                         uint32_t colour, const Background& background) {
  DeviceSpace space(painter_);
  const QFont& f = RealisedFont(font);
  QFontMetrics metrics(f);
  QString string = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
  painter_.translate(at.x, at.y);
  painter_.rotate(-static_cast<double>(angle) / 10.0);  // tenths of a degree, any 32-bit number
  if (background.opaque)
    painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(string), metrics.height()), ToQColor(background.colour));
  painter_.setFont(f);
  painter_.setPen(ToQColor(colour));
  painter_.drawText(0, metrics.ascent(), string);
}

// A pixel becomes transparent when its low 24 bits equal the key's low 24 bits, or when the mask
// covers it and holds 0. Pixels past the end of the mask stay opaque. A key of 0x01123456 is
// compared as 0x123456. The image is drawn with its top left at device pixel (x, y).
void QtPainter::DrawPixels(int32_t x, int32_t y, const PixelPicture& picture, std::optional<uint32_t> key,
                           const std::vector<uint8_t>* mask) {
  DeviceSpace space(painter_);
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int32_t row = 0; row < picture.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int32_t col = 0; col < picture.width; ++col) {
      size_t i = static_cast<size_t>(row) * picture.width + col;
      uint32_t v = picture.pixels[i] & 0xFFFFFF;
      bool clear = (key && v == (*key & 0xFFFFFF)) || (mask != nullptr && i < mask->size() && (*mask)[i] == 0);
      line[col] = clear ? 0u : (0xFF000000u | v);
    }
  }
  painter_.drawImage(x, y, image);
}

}  // namespace morven::platform
