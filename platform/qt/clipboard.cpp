// The desktop's clipboard through the toolkit (only with a display: headless runs
// keep the process' own, platform/user/clipboard.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/clipboard.h"

namespace morven::platform {
namespace {

QClipboard& Clipboard() {
  EnsureGuiApplication();
  return *QGuiApplication::clipboard();
}

void Clear() { Clipboard().clear(); }

// A text joins what the clipboard holds: a picture on it stays.
void SetText(const std::string& utf8) {
  auto* data = new QMimeData;
  if (const QMimeData* now = Clipboard().mimeData(); now != nullptr && now->hasImage())
    data->setImageData(now->imageData());
  data->setText(QString::fromStdString(utf8));
  Clipboard().setMimeData(data);
}

std::optional<std::string> Text() {
  const QMimeData* data = Clipboard().mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void SetPicture(const PixelPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB32);
  for (int32_t y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int32_t x = 0; x < picture.width; ++x)
      line[x] = 0xFF000000u | picture.pixels[static_cast<size_t>(y) * picture.width + x];
  }
  Clipboard().setImage(image);
}

std::optional<PixelPicture> Picture() {
  QImage image = Clipboard().image();
  if (image.isNull()) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGB32);
  PixelPicture picture{image.width(), image.height(), {}};
  picture.pixels.reserve(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(line[x] & 0xFFFFFF);
  }
  return picture;
}

constexpr HostClipboard kClipboard{Clear, SetText, Text, SetPicture, Picture};

}  // namespace

const HostClipboard* QtClipboard() { return &kClipboard; }

}  // namespace morven::platform
