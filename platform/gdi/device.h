#pragma once
// What a drawing context draws on: a device. Window surfaces and memory bitmaps are
// pictures in memory; a printer page is a device of its own. Contexts only ever talk
// to this interface, so every drawing operation works on every device. The toolkit
// implements it (platform/qt/) and installs itself as the device driver at start.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace morven::platform {

// A font as the device must realise it: a face at a pixel size, without antialiasing.
struct FontSpec {
  std::string family;  // empty: the runtime's fixed-pitch face
  int32_t pixel_size = 0;
  bool fixed_pitch = true;
};

// How logical coordinates become device pixels while drawing: x * scale_x + origin_x.
// Two clips limit the drawing (both when both are there): the window's update region
// during a paint, and the context's own clip.
struct DrawSetup {
  double scale_x = 1.0, scale_y = 1.0;
  double origin_x = 0.0, origin_y = 0.0;
  const Region* paint_clip = nullptr;  // device pixels
  const Region* context_clip = nullptr;  // device pixels
};

class Device;

// One drawing session on a device; the device shows the change when it ends.
class Painter {
 public:
  virtual ~Painter() = default;
  // Fills the rectangle (logical units; the right and bottom edge excluded).
  virtual void FillRect(const Rect& logical, uint32_t colour) = 0;
  // Draws one character with its baseline at (x, baseline).
  virtual void DrawChar(int32_t x, int32_t baseline, char32_t code, const FontSpec& font, uint32_t colour) = 0;
  // Draws source's pixels `from` (source device pixels) into `to` (logical units),
  // stretched when the sizes differ. The source may be this very device.
  virtual void DrawPicture(const Rect& to, const Device& source, const RectF& from) = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual std::unique_ptr<Painter> Begin(const DrawSetup& setup) = 0;
  // The colour 0x00BBGGRR of a device pixel, or -1 outside the picture.
  virtual int64_t Pixel(int32_t x, int32_t y) const = 0;
  // Changes the size; the old picture stays at the top left, new parts are white.
  virtual void Resize(int32_t width, int32_t height) = 0;
  // Moves the picture by (dx, dy); what is uncovered keeps its old pixels.
  virtual void Shift(int32_t dx, int32_t dy) = 0;
  // A copy of the picture as it is now (kept when its window is gone).
  virtual std::unique_ptr<Device> Snapshot() const = 0;
  virtual bool SavePng(const std::string& path) const = 0;

  // While its window paints, drawing on the device is limited to the update region.
  const Region* paint_clip = nullptr;
};

// The toolkit side of drawing.
struct DeviceDriver {
  // A picture in memory of the display's format, white.
  std::unique_ptr<Device> (*create_picture)(int32_t width, int32_t height);
  // The ascent in pixels of a realised font.
  int32_t (*font_ascent)(const FontSpec& font);
};

void SetDeviceDriver(const DeviceDriver* driver);
const DeviceDriver& CurrentDeviceDriver();

}  // namespace morven::platform
