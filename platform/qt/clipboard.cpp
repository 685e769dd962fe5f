// The desktop's clipboard through the toolkit (only with a display: headless runs
// keep the process' own, platform/user/clipboard.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/gui_app.h"
#include "platform/qt/image_device.h"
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

void SetPicture(const PixelPicture& picture) { Clipboard().setImage(ImageOfPixels(picture)); }

std::optional<PixelPicture> Picture() {
  QImage image = Clipboard().image();
  if (image.isNull()) return std::nullopt;
  ImageDevice picture(image.convertToFormat(QImage::Format_RGB32));
  return picture.Read(Rect{0, 0, picture.Width(), picture.Height()});
}

constexpr HostClipboard kClipboard{Clear, SetText, Text, SetPicture, Picture};

}  // namespace

const HostClipboard* QtClipboard() { return &kClipboard; }

}  // namespace morven::platform
