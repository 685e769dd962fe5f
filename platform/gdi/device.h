#pragma once
// What a drawing context draws on: a device. Window surfaces and memory bitmaps are
// pictures in memory; a printer page is a device of its own. Contexts only ever talk
// to this interface, so every drawing operation works on every device. The toolkit
// implements it (platform/qt/) and installs itself as the device driver at start.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/pictures/pixel_picture.h"
#include "platform/geometry.h"

namespace morven::platform {

// A font as the device must realise it: a face at a pixel size, without antialiasing.
struct FontSpec {
  std::string family;      // empty: the runtime's fixed-pitch face
  int32_t pixel_size = 0;  // the em size in pixels
  bool fixed_pitch = true;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int32_t stretch = 100;  // percent of the face's normal width
  bool operator<(const FontSpec& o) const;
};

// What a realised font measures, in pixels.
struct FontMeasures {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t average_char_width = 0;
  int32_t max_char_width = 0;
};

// A point in device pixels with fractions (shape outlines before rasterising).
struct PointF {
  double x = 0, y = 0;
};

// How a hatched or dashed drawing treats the gaps: filled with the background colour
// (opaque) or left alone.
struct Background {
  bool opaque = true;
  uint32_t colour = 0xFFFFFF;
};

// The six hatch patterns: lines 8 pixels apart, aligned to the device's origin.
enum class Hatch : uint8_t { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

// How an area is filled: nothing, one colour, or a hatch in the colour.
struct Fill {
  enum class Kind : uint8_t { None, Solid, Hatched } kind = Kind::None;
  uint32_t colour = 0;
  Hatch hatch = Hatch::Horizontal;
};

// How a block transfer combines source and target.
enum class RasterOp : uint8_t { Copy, And, Or, Xor, InvertTarget };

// How logical coordinates become device pixels while drawing: x * scale_x + origin_x.
// Two clips limit the drawing (both when both are there): the window's update region
// during a paint, and the context's own clip.
struct DrawSetup {
  double scale_x = 1.0, scale_y = 1.0;
  double origin_x = 0.0, origin_y = 0.0;
  const Region* paint_clip = nullptr;    // device pixels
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
  // stretched when the sizes differ (nearest pixel). The source may be this very device.
  virtual void DrawPicture(const Rect& to, const Device& source, const RectF& from, RasterOp op) = 0;

  // The operations below work in device pixels, whatever the mapping.
  // Sets the pixels of each run to the colour (no blending, no brush).
  virtual void Plot(std::span<const Rect> runs, uint32_t colour) = 0;
  // Fills a polygon (the even-odd rule; a pixel belongs to it when its centre does),
  // or, with `runs`, exactly these rectangles.
  virtual void FillPolygon(std::span<const PointF> outline, const Fill& fill, const Background& background) = 0;
  virtual void FillRuns(std::span<const Rect> runs, const Fill& fill, const Background& background) = 0;
  // Strokes a wide line along the points with round ends and joins.
  virtual void StrokeWide(std::span<const PointF> points, bool closed, double width, uint32_t colour) = 0;
  // Draws text with a proportional font, its cell's top-left corner at (x, y), turned
  // counter-clockwise by `angle` tenths of a degree about that corner; the opaque
  // background fills the text's cell first.
  virtual void DrawText(const PointF& at, const std::u32string& text, const FontSpec& font, int32_t angle,
                        uint32_t colour, const Background& background) = 0;
  // Puts a picture's pixels at (x, y); pixels of `key` colour (if given) or where the
  // mask (if given: one byte per pixel, 0 = transparent) says so leave the target alone.
  virtual void DrawPixels(int32_t x, int32_t y, const PixelPicture& picture, std::optional<uint32_t> key,
                          const std::vector<uint8_t>* mask) = 0;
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
  // The pixels of a rectangle of the picture (the part inside the picture; the rest
  // white).
  virtual PixelPicture Read(const Rect& area) const = 0;

  // While its window paints, drawing on the device is limited to the update region.
  const Region* paint_clip = nullptr;
};

// The toolkit side of drawing.
struct DeviceDriver {
  // A picture in memory of the display's format, white.
  std::unique_ptr<Device> (*create_picture)(int32_t width, int32_t height);
  // A picture that is clear until drawn on (a control's canvas over its widget).
  std::unique_ptr<Device> (*create_canvas)(int32_t width, int32_t height);
  // The measures of a realised font.
  FontMeasures (*font_measures)(const FontSpec& font);
  // The width in pixels of a text in a proportional font.
  int32_t (*text_width)(const FontSpec& font, const std::u32string& text);
  // The installed font families, sorted, without duplicates.
  std::vector<std::string> (*font_families)();
  // Whether a family is installed (names compared without regard to case).
  bool (*has_family)(const std::string& family);
  // A picture in memory holding these pixels.
  std::unique_ptr<Device> (*picture_from_pixels)(const PixelPicture& pixels);
};

void SetDeviceDriver(const DeviceDriver* driver);
const DeviceDriver& CurrentDeviceDriver();

}  // namespace morven::platform
