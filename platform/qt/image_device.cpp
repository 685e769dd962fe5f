#include "platform/qt/image_device.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <QRegion>
#include <map>
#include <utility>

#include "platform/qt/gui_app.h"

namespace morven::platform {
namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// The runtime's fixed-pitch face: loaded from its file, so no font configuration of
// the host can swap it for another.
QString FixedFamily() {
  static QString family = [] {
    for (const char* path : kFontFiles) {
      if (!QFile::exists(path)) continue;
      int id = QFontDatabase::addApplicationFont(path);
      QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.front();
    }
    return QString(kFontFamily);
  }();
  return family;
}

}  // namespace

const QFont& RealisedFont(const FontSpec& spec) {
  static std::map<FontSpec, QFont> cache;
  auto it = cache.find(spec);
  if (it != cache.end()) return it->second;
  EnsureGuiApplication();
  QFont font(spec.family.empty() ? FixedFamily() : QString::fromStdString(spec.family));
  font.setPixelSize(std::max(1, spec.pixel_size));
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setFixedPitch(spec.fixed_pitch);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  if (spec.stretch != 100) font.setStretch(spec.stretch);
  return cache.emplace(spec, font).first->second;
}

namespace {

QColor ToQColor(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QRegion ToQRegion(const Region& region) {
  QRegion q;
  for (const Rect& r : region.rects) q += QRect(r.left, r.top, r.Width(), r.Height());
  return q;
}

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

QBrush HatchBrush(Hatch hatch, uint32_t colour) {
  QImage tile(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, OnHatch(hatch, x, y) ? (0xFF000000u | RgbFromColorValue(colour)) : 0u);
  return QBrush(tile);
}

// Drawing in device pixels for the span of one operation, whatever the mapping.
class DeviceSpace {
 public:
  explicit DeviceSpace(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.resetTransform();
  }
  ~DeviceSpace() { painter_.restore(); }

 private:
  QPainter& painter_;
};

class ImagePainter : public Painter {
 public:
  ImagePainter(ImageDevice& device, const DrawSetup& setup) : device_(device), painter_(&device.Image()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (setup.paint_clip != nullptr || setup.context_clip != nullptr) {
      QRegion clip(device.Image().rect());
      if (setup.paint_clip != nullptr) clip &= ToQRegion(*setup.paint_clip);
      if (setup.context_clip != nullptr) clip &= ToQRegion(*setup.context_clip);
      painter_.setClipRegion(clip);
    }
    painter_.setTransform(QTransform(setup.scale_x, 0, 0, setup.scale_y, setup.origin_x, setup.origin_y));
  }
  ~ImagePainter() override {
    painter_.end();
    device_.Changed();
  }

  void FillRect(const Rect& r, uint32_t colour) override {
    painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(colour));
  }

  void DrawChar(int32_t x, int32_t baseline, char32_t code, const FontSpec& font, uint32_t colour) override {
    painter_.setFont(RealisedFont(font));
    painter_.setPen(ToQColor(colour));
    QString text = code > 0xFFFF ? QString::fromUcs4(&code, 1) : QString(QChar(static_cast<char16_t>(code)));
    painter_.drawText(x, baseline, text);
  }

  void DrawPicture(const Rect& to, const Device& source, const RectF& from, RasterOp op) override {
    const QImage& picture = static_cast<const ImageDevice&>(source).Image();
    QRectF target(to.left, to.top, to.Width(), to.Height());
    QRectF area(from.x, from.y, from.width, from.height);
    painter_.setCompositionMode(CompositionOf(op));
    if (op == RasterOp::InvertTarget) painter_.fillRect(target, Qt::white);
    // Copying within one picture reads the picture as it was before the copy.
    else if (&source == &device_) painter_.drawImage(target, picture.copy(), area);
    else painter_.drawImage(target, picture, area);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  void Plot(std::span<const Rect> runs, uint32_t colour) override {
    DeviceSpace space(painter_);
    QColor c = ToQColor(colour);
    for (const Rect& r : runs) painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), c);
  }

  void FillPolygon(std::span<const PointF> outline, const Fill& fill, const Background& background) override {
    DeviceSpace space(painter_);
    QPolygonF polygon;
    for (const PointF& p : outline) polygon << QPointF(p.x, p.y);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    FillPath(path, fill, background);
  }

  void FillRuns(std::span<const Rect> runs, const Fill& fill, const Background& background) override {
    DeviceSpace space(painter_);
    QPainterPath path;
    for (const Rect& r : runs) path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    FillPath(path, fill, background);
  }

  void StrokeWide(std::span<const PointF> points, bool closed, double width, uint32_t colour) override {
    DeviceSpace space(painter_);
    QPolygonF polygon;
    for (const PointF& p : points) polygon << QPointF(p.x, p.y);
    painter_.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    if (closed) painter_.drawPolygon(polygon);
    else painter_.drawPolyline(polygon);
  }

  void DrawText(const PointF& at, const std::u32string& text, const FontSpec& font, int32_t angle, uint32_t colour,
                const Background& background) override {
    DeviceSpace space(painter_);
    const QFont& f = RealisedFont(font);
    QFontMetrics metrics(f);
    QString string = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
    painter_.translate(at.x, at.y);
    painter_.rotate(-angle / 10.0);
    if (background.opaque)
      painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(string), metrics.height()), ToQColor(background.colour));
    painter_.setFont(f);
    painter_.setPen(ToQColor(colour));
    painter_.drawText(0, metrics.ascent(), string);
  }

  void DrawPixels(int32_t x, int32_t y, const PixelPicture& picture, std::optional<uint32_t> key,
                  const std::vector<uint8_t>* mask) override {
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

 private:
  void FillPath(const QPainterPath& path, const Fill& fill, const Background& background) {
    if (fill.kind == Fill::Kind::None) return;
    if (fill.kind == Fill::Kind::Solid) {
      painter_.fillPath(path, ToQColor(fill.colour));
      return;
    }
    if (background.opaque) painter_.fillPath(path, ToQColor(background.colour));
    painter_.setBrushOrigin(0, 0);
    painter_.fillPath(path, HatchBrush(fill.hatch, fill.colour));
  }

  ImageDevice& device_;
  QPainter painter_;
};

std::unique_ptr<Device> CreatePicture(int32_t width, int32_t height) {
  return std::make_unique<ImageDevice>(width, height);
}

FontMeasures MeasureFont(const FontSpec& font) {
  QFontMetrics m(RealisedFont(font));
  return FontMeasures{m.ascent(), m.descent(), m.averageCharWidth(), m.maxWidth()};
}

int32_t TextWidth(const FontSpec& font, const std::u32string& text) {
  return QFontMetrics(RealisedFont(font))
      .horizontalAdvance(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
}

std::vector<std::string> FontFamilies() {
  EnsureGuiApplication();
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

bool HasFamily(const std::string& family) {
  EnsureGuiApplication();
  QString wanted = QString::fromStdString(family);
  for (const QString& f : QFontDatabase::families())
    if (f.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::unique_ptr<Device> PictureFromPixels(const PixelPicture& pixels) {
  auto device = std::make_unique<ImageDevice>(pixels.width, pixels.height);
  QImage& image = device->Image();
  for (int32_t row = 0; row < pixels.height && row < image.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int32_t col = 0; col < pixels.width && col < image.width(); ++col)
      line[col] = 0xFF000000u | pixels.pixels[static_cast<size_t>(row) * pixels.width + col];
  }
  return device;
}

std::unique_ptr<Device> CreateCanvas(int32_t width, int32_t height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return std::make_unique<ImageDevice>(std::move(image));
}

constexpr DeviceDriver kDriver{CreatePicture, CreateCanvas, MeasureFont, TextWidth, FontFamilies, HasFamily, PictureFromPixels};

}  // namespace

ImageDevice::ImageDevice(int32_t width, int32_t height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

std::unique_ptr<Painter> ImageDevice::Begin(const DrawSetup& setup) {
  return std::make_unique<ImagePainter>(*this, setup);
}

int64_t ImageDevice::Pixel(int32_t x, int32_t y) const {
  if (!image_.rect().contains(x, y)) return -1;
  QRgb rgb = image_.pixel(x, y);
  return static_cast<int64_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void ImageDevice::Resize(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (image_.width() == width && image_.height() == height) return;
  QImage resized(width, height, image_.format());
  // New parts of a window are white; of a canvas, clear.
  resized.fill(image_.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::white));
  {
    QPainter p(&resized);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
  Changed();
}

void ImageDevice::Shift(int32_t dx, int32_t dy) {
  QImage before = image_.copy();
  {
    QPainter p(&image_);
    p.drawImage(dx, dy, before);
  }
  Changed();
}

PixelPicture ImageDevice::Read(const Rect& area) const {
  PixelPicture out;
  // A read larger than any picture could be is refused rather than allocated.
  constexpr int64_t kMaxPixels = int64_t{1} << 26;
  if (area.IsEmpty() || static_cast<int64_t>(area.Width()) * area.Height() > kMaxPixels) return out;
  out.width = area.Width();
  out.height = area.Height();
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0xFFFFFF);
  QRect inside = QRect(area.left, area.top, area.Width(), area.Height()).intersected(image_.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x)
      out.pixels[static_cast<size_t>(y - area.top) * out.width + (x - area.left)] = line[x] & 0xFFFFFF;
  }
  return out;
}

std::unique_ptr<Device> ImageDevice::Snapshot() const { return std::make_unique<ImageDevice>(image_.copy()); }

bool ImageDevice::SavePng(const std::string& path) const { return image_.save(QString::fromStdString(path), "PNG"); }

const DeviceDriver& QtDeviceDriver() { return kDriver; }

}  // namespace morven::platform
