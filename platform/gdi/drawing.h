#pragma once
// Drawing contexts and drawing objects. GDI's conventions are kept here once:
// rectangles exclude their right and bottom edge, colours are 0x00BBGGRR, a context
// has one selected pen, brush, font and bitmap, text and background colours, a
// background mode, a raster operation for pens, a current position, a mapping mode
// and a clip. A context draws on a device (device.h), whatever kind it is.
#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace morven::platform {

class Device;

struct Point {
  int32_t x = 0, y = 0;
};

// ---- contexts ----

// A context drawing on a device that its owner keeps alive (a window's surface).
uint32_t CreateDeviceContext(Device* device);
// Points a context shared by a window class at the window it is fetched for.
void RetargetContext(uint32_t context, Device* device);
// A memory context with a 1 x 1 bitmap selected, like CreateCompatibleDC.
uint32_t CreateMemoryContext();
void DeleteContext(uint32_t context);

// ---- objects ----

// A bitmap of the display's format, white (as a freshly shown window).
uint32_t CreateBitmap(int32_t width, int32_t height);
uint32_t CreateSolidBrush(uint32_t colour);
// Pen styles as programs give them.
enum : int32_t { kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5, kPsInsideFrame = 6 };
uint32_t CreatePen(int32_t style, int32_t width, uint32_t colour);

// The stock objects. The three fonts are the text screen's (docs/console.md gives
// their faces and metrics); the 1 x 1 bitmap is what a new memory context holds.
enum class StockObject : uint8_t {
  WhiteBrush,
  NullBrush,
  BlackPen,
  NullPen,
  AnsiFixedFont,
  OemFixedFont,
  SystemFixedFont,
  DefaultBitmap,
};
uint32_t StockObjectHandle(StockObject object);

// Selects a pen, brush, font or bitmap (bitmaps only into memory contexts); returns
// the object of that kind it replaces, or 0 when nothing was selected.
uint32_t SelectObject(uint32_t context, uint32_t object);
// Deletes a drawing object. Stock objects and objects selected into a context are
// not deleted (false).
bool DeleteObject(uint32_t object);

// ---- state ----

struct TextMetrics {
  int32_t height;
  int32_t ascent;
  int32_t external_leading;
  int32_t average_char_width;
  int32_t max_char_width;
};
TextMetrics GetTextMetrics(uint32_t context);

void SetTextColor(uint32_t context, uint32_t colour);
void SetBkColor(uint32_t context, uint32_t colour);
void SetBkMode(uint32_t context, bool opaque);
void SetStretchMode(uint32_t context, int32_t mode);
constexpr int32_t kColorOnColor = 3;

// The raster operation of pens (R2_COPYPEN and the others); returns the previous one.
constexpr int32_t kR2CopyPen = 13;
int32_t SetROP2(uint32_t context, int32_t mode);

// Moves the current position; returns the previous one.
Point MoveTo(uint32_t context, int32_t x, int32_t y);
Point CurrentPosition(uint32_t context);

// Mapping modes: MM_TEXT (a logical unit is a pixel) and MM_ANISOTROPIC (units from
// the window and viewport extents and origins).
enum class MapMode : int32_t { Text = 1, Anisotropic = 8 };
void SetMapMode(uint32_t context, MapMode mode);
// MM_ANISOTROPIC with window extent (wx, wy) and viewport extent (vx, vy): a logical
// unit is vx / wx pixels across and vy / wy pixels down. A zero extent is refused and
// the mapping stays as it was.
void SetAnisotropicMapping(uint32_t context, int32_t wx, int32_t wy, int32_t vx, int32_t vy);

// Limits drawing to a rectangle of device pixels; nullptr lifts the limit.
void SetClipRect(uint32_t context, const Rect* device_rect);

// ---- drawing ----

// Draws Windows-1252 (or, with the OEM font, code page 850) text with its top-left
// corner at (x, y), one character cell after the other; in the opaque mode the
// cells' background is filled first.
void TextOut(uint32_t context, int32_t x, int32_t y, std::string_view bytes);

// Fills the rectangle with the selected brush (PatBlt with PATCOPY).
void PatBlt(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height);

// Copies width x height pixels from (sx, sy) of source to (x, y) of target (BitBlt
// with SRCCOPY). Coordinates are logical units of each context.
void BitBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
            int32_t sy);

// The colour of a pixel of the context's picture (device coordinates), or -1 outside.
int64_t PixelAt(uint32_t context, int32_t x, int32_t y);

}  // namespace morven::platform
