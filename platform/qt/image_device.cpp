#include "platform/qt/image_device.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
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
  static std::map<std::pair<std::string, int32_t>, QFont> cache;
  auto key = std::make_pair(spec.family, spec.pixel_size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  EnsureGuiApplication();
  QFont font(spec.family.empty() ? FixedFamily() : QString::fromStdString(spec.family));
  font.setPixelSize(spec.pixel_size);
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setFixedPitch(spec.fixed_pitch);
  return cache.emplace(key, font).first->second;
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

  void DrawPicture(const Rect& to, const Device& source, const RectF& from) override {
    const QImage& picture = static_cast<const ImageDevice&>(source).Image();
    QRectF target(to.left, to.top, to.Width(), to.Height());
    QRectF area(from.x, from.y, from.width, from.height);
    // Copying within one picture reads the picture as it was before the copy.
    if (&source == &device_) painter_.drawImage(target, picture.copy(), area);
    else painter_.drawImage(target, picture, area);
  }

 private:
  ImageDevice& device_;
  QPainter painter_;
};

std::unique_ptr<Device> CreatePicture(int32_t width, int32_t height) {
  return std::make_unique<ImageDevice>(width, height);
}

int32_t FontAscent(const FontSpec& font) { return QFontMetrics(RealisedFont(font)).ascent(); }

constexpr DeviceDriver kDriver{CreatePicture, FontAscent};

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
  QImage resized(width, height, QImage::Format_RGB32);
  resized.fill(Qt::white);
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

std::unique_ptr<Device> ImageDevice::Snapshot() const { return std::make_unique<ImageDevice>(image_.copy()); }

bool ImageDevice::SavePng(const std::string& path) const { return image_.save(QString::fromStdString(path), "PNG"); }

const DeviceDriver& QtDeviceDriver() { return kDriver; }

}  // namespace morven::platform
