#pragma once
// Pictures in memory (window surfaces and bitmaps) as drawing devices, drawn with
// QPainter and antialiasing off everywhere, so pixels are the same on every host.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/gdi/device.h"

namespace morven::platform {

class ImageDevice : public Device {
 public:
  ImageDevice(int32_t width, int32_t height);
  explicit ImageDevice(QImage image) : image_(std::move(image)) {}

  int32_t Width() const override { return image_.width(); }
  int32_t Height() const override { return image_.height(); }
  std::unique_ptr<Painter> Begin(const DrawSetup& setup) override;
  int64_t Pixel(int32_t x, int32_t y) const override;
  void Resize(int32_t width, int32_t height) override;
  void Shift(int32_t dx, int32_t dy) override;
  std::unique_ptr<Device> Snapshot() const override;
  bool SavePng(const std::string& path) const override;
  PixelPicture Read(const Rect& area) const override;

  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

  // The widget that shows this picture, repainted after each change.
  void ShowIn(QWidget* widget) { viewer_ = widget; }
  void Changed() {
    if (viewer_ != nullptr) viewer_->update();
  }

 private:
  QImage image_;
  QPointer<QWidget> viewer_;
};

// A white picture of the area's size (nothing for an empty or absurdly large one): what
// a read of a device gives where the device has no pixels.
PixelPicture WhiteArea(const Rect& area);

// A picture's pixels as a toolkit image (Format_RGB32; white for an empty picture).
QImage ImageOfPixels(const PixelPicture& pixels);

// The toolkit font that draws a font of the runtime.
const QFont& RealisedFont(const FontSpec& font);

// The drawing driver: pictures of this kind and the fonts drawn on them.
const DeviceDriver& QtDeviceDriver();

}  // namespace morven::platform
