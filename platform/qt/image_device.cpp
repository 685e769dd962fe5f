/*
 * Window surfaces, bitmaps and canvases are drawing devices backed by a QImage, and this code also
 * supplies the font and picture functions of the drawing driver table. A device's Begin hands out
 * a painter that draws straight into the image. When that painter is destroyed it calls Changed,
 * so the widget registered through ShowIn repaints. Fonts are realised once per FontSpec and
 * cached. The paths that build fonts or query the font database first ensure that the application
 * object exists.
 */
#include "platform/qt/image_device.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/qt/gui_app.h"
#include "platform/qt/qt_painter.h"

namespace morven::platform {
namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// The runtime's fixed-pitch face: loaded from its file, so no font configuration of
// the host can swap it for another.
QString FixedFamily() {
  // Runs once. The first listed file that exists and yields a family names the face; with none,
  // the family is asked for by name and the host's font matching decides.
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
  // The cache is keyed by the whole FontSpec. std::map never moves its nodes, so a returned
  // reference stays valid for the run as more fonts are added.
  static std::map<FontSpec, QFont> cache;
  auto it = cache.find(spec);
  if (it != cache.end()) return it->second;
  // Only a cache miss builds a QFont, and a QFont needs the application object.
  EnsureGuiApplication();
  QFont font(spec.family.empty() ? FixedFamily() : QString::fromStdString(spec.family));
  font.setPixelSize(std::max(1, spec.pixel_size));
  // No antialiasing and no borrowing of glyphs from other faces, so the text's pixels depend on
  // this face alone.
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setFixedPitch(spec.fixed_pitch);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  // 100 is the unstretched width, so only other values are set.
  if (spec.stretch != 100) font.setStretch(spec.stretch);
  return cache.emplace(spec, font).first->second;
}

namespace {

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
  // Sorting puts equal names side by side, so std::unique can drop the repeats.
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
  return std::make_unique<ImageDevice>(ImageOfPixels(pixels));
}

std::unique_ptr<Device> CreateCanvas(int32_t width, int32_t height) {
  // A canvas keeps an alpha channel and starts fully transparent; Resize tells it apart from a
  // window surface by that channel.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return std::make_unique<ImageDevice>(std::move(image));
}

constexpr DeviceDriver kDriver{CreatePicture, CreateCanvas, MeasureFont,      TextWidth,
                               FontFamilies,  HasFamily,    PictureFromPixels};

}  // namespace

// Sizes below 1 become 1, so a device never holds a null image; a new surface starts white.
ImageDevice::ImageDevice(int32_t width, int32_t height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

namespace {

// The picture's own painter, ended (and the picture shown) when the session ends.
struct ImagePainterHolder {
  explicit ImagePainterHolder(QImage* image) : held(image) {}
  QPainter held;
};

// The holder is the first base, so its QPainter is built on the image before QtPainter receives
// it, and it is ended only after QtPainter is gone.
class ImagePainter : private ImagePainterHolder, public QtPainter {
 public:
  ImagePainter(ImageDevice& device, const DrawSetup& setup)
      : ImagePainterHolder(&device.Image()), QtPainter(held, device, setup), device_(device) {}
  // Ending the session asks the viewing widget, if there is one, to repaint.
  ~ImagePainter() override { device_.Changed(); }

 private:
  ImageDevice& device_;
};

}  // namespace

std::unique_ptr<Painter> ImageDevice::Begin(const DrawSetup& setup) {
  return std::make_unique<ImagePainter>(*this, setup);
}

int64_t ImageDevice::Pixel(int32_t x, int32_t y) const {
  // Returns -1 for a point outside the image. Otherwise red sits in the low byte, then green, then
  // blue: pure red (255,0,0) gives 255, and pure blue gives 0xFF0000.
  if (!image_.rect().contains(x, y)) return -1;
  QRgb rgb = image_.pixel(x, y);
  return static_cast<int64_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void ImageDevice::Resize(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // At the same size nothing changes and no repaint is asked for.
  if (image_.width() == width && image_.height() == height) return;
  QImage resized(width, height, image_.format());
  // New parts of a window are white; of a canvas, clear.
  resized.fill(image_.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::white));
  {
    QPainter p(&resized);
    // Old pixels keep their place from the top left; a smaller size crops the right and bottom.
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
  Changed();
}

void ImageDevice::Shift(int32_t dx, int32_t dy) {
  // Drawing goes from a copy because the source and the target would otherwise be the same image.
  // Where the moved picture does not reach, nothing is painted over.
  QImage before = image_.copy();
  {
    QPainter p(&image_);
    p.drawImage(dx, dy, before);
  }
  Changed();
}

PixelPicture WhiteArea(const Rect& area) {
  PixelPicture out;
  // A read larger than any picture could be is refused rather than allocated.
  constexpr int64_t kMaxPixels = int64_t{1} << 26;
  // 1 << 26 is 67,108,864 pixels, so 8192 x 8192 passes exactly and 8193 x 8192 is refused. The
  // product is taken in 64 bits so that large sides cannot overflow.
  if (area.IsEmpty() || static_cast<int64_t>(area.Width()) * area.Height() > kMaxPixels) return out;
  out.width = area.Width();
  out.height = area.Height();
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0xFFFFFF);
  return out;
}

QImage ImageOfPixels(const PixelPicture& pixels) {
  QImage image(std::max(pixels.width, 1), std::max(pixels.height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int32_t row = 0; row < pixels.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    // Each pixel gets full alpha. A 0 x 0 picture leaves the single white placeholder pixel
    // untouched.
    for (int32_t col = 0; col < pixels.width; ++col) line[col] = 0xFF000000u | pixels.At(col, row);
  }
  return image;
}

PixelPicture ImageDevice::Read(const Rect& area) const {
  // The result starts white, and only the overlap with the image is copied in. An area starting at
  // left -2 over the image leaves its first two columns white.
  PixelPicture out = WhiteArea(area);
  if (out.width == 0) return out;
  QRect inside = QRect(area.left, area.top, area.Width(), area.Height()).intersected(image_.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    // Indices are relative to the area's corner, with alpha dropped: image pixel (5,3) in an area
    // starting at (2,1) with width 10 lands at (3-1)*10 + (5-2) = 23.
    for (int x = inside.left(); x <= inside.right(); ++x)
      out.pixels[static_cast<size_t>(y - area.top) * out.width + (x - area.left)] = line[x] & 0xFFFFFF;
  }
  return out;
}

// A deep copy, so later drawing on this device leaves the snapshot unchanged.
std::unique_ptr<Device> ImageDevice::Snapshot() const { return std::make_unique<ImageDevice>(image_.copy()); }

// False when Qt cannot write the file.
bool ImageDevice::SavePng(const std::string& path) const { return image_.save(QString::fromStdString(path), "PNG"); }

const DeviceDriver& QtDeviceDriver() { return kDriver; }

}  // namespace morven::platform
