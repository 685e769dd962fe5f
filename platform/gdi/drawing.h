#pragma once
// Drawing contexts and drawing objects. GDI's conventions are kept here once:
// rectangles exclude their right and bottom edge, colours are 0x00BBGGRR, a context
// has one selected pen, brush, font and bitmap, text and background colours, a
// background mode, a raster operation for pens, a current position, a mapping mode
// and a clip. A context draws on a device (device.h), whatever kind it is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/pictures/pixel_picture.h"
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
enum : int32_t {
  kPsSolid = 0,
  kPsDash = 1,
  kPsDot = 2,
  kPsDashDot = 3,
  kPsDashDotDot = 4,
  kPsNull = 5,
  kPsInsideFrame = 6
};
uint32_t CreatePen(int32_t style, int32_t width, uint32_t colour);

// Brush styles and hatch patterns as programs give them (BS_ and HS_ values).
enum : int32_t { kBsSolid = 0, kBsNull = 1, kBsHatched = 2 };
enum : int32_t { kHsHorizontal = 0, kHsVertical, kHsFDiagonal, kHsBDiagonal, kHsCross, kHsDiagCross };
// A hatch outside 0..5 draws nothing (the system defines no such pattern).
uint32_t CreateBrushIndirect(int32_t style, uint32_t colour, int32_t hatch);

// A font as a program asks for it. Height: negative, the character height without
// internal leading; positive, the cell height; 0, the default. Width 0: the face's
// own. Angles in tenths of a degree, counter-clockwise.
struct FontRequest {
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  uint8_t charset = 0;  // 0 ANSI, 2 symbol, 255 OEM
  std::string face;     // Windows-1252
};
enum : uint8_t { kAnsiCharset = 0, kSymbolCharset = 2, kOemCharset = 255 };
uint32_t CreateFont(const FontRequest& request);
// The installed face a face name is drawn with (docs/platform.md has the table).
std::string FaceForName(std::string_view face);
// The font families that can be asked for, sorted.
std::vector<std::string> FontFamilies();

// A bitmap holding a picture's pixels.
uint32_t CreateBitmapFromPixels(const PixelPicture& pixels);
// The size of a bitmap; nothing for a handle that is not a live bitmap.
std::optional<Rect> BitmapSize(uint32_t bitmap);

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
// Fonts a program created are laid out by their face instead, turned by their
// escapement, with the opaque background behind the text's extent.
void TextOut(uint32_t context, int32_t x, int32_t y, std::string_view bytes);

// The width of a text in the selected font, in pixels.
int32_t TextWidth(uint32_t context, std::string_view bytes);

// Fills the rectangle with the selected brush (PatBlt with PATCOPY).
void PatBlt(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height);

// Copies width x height pixels from (sx, sy) of source to (x, y) of target (BitBlt
// with SRCCOPY). Coordinates are logical units of each context.
void BitBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
            int32_t sy);

// The colour of a pixel of the context's picture (device coordinates), or -1 outside.
int64_t PixelAt(uint32_t context, int32_t x, int32_t y);

// ---- the primitives (logical units; GDI's conventions) ----

// The colour of the pixel at a logical point, or -1 (CLR_INVALID) outside the picture.
int64_t GetPixel(uint32_t context, int32_t x, int32_t y);
void SetPixel(uint32_t context, int32_t x, int32_t y, uint32_t colour);
// A line with the pen from the current position to (x, y), which becomes the current
// position; the last pixel is not drawn.
void LineTo(uint32_t context, int32_t x, int32_t y);
// Shapes outlined with the pen and filled with the brush, in the box (left, top) to
// (right, bottom), right and bottom excluded.
void Rectangle(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom);
void RoundRect(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t corner_width,
               int32_t corner_height);
void Ellipse(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The part of the box's ellipse from the radial through `start` counter-clockwise to
// the radial through `end`: the arc alone, the pie (closed to the centre) or the chord
// (closed by its secant).
enum class ArcShape : uint8_t { Arc, Pie, Chord };
void DrawArc(uint32_t context, ArcShape shape, const Rect& box, Point start, Point end);
// Fills with the brush from (x, y) outward up to pixels of the border colour. False
// when (x, y) is outside the picture or has the border colour.
bool FloodFill(uint32_t context, int32_t x, int32_t y, uint32_t border);

// Block transfers with a raster operation: copy, stretch (nearest pixel), and the
// transparent copy that leaves the target alone wherever the source has the colour
// of its pixel (1, height - 1).
enum class Rop : uint8_t { SrcCopy, SrcAnd, SrcPaint, SrcInvert, DstInvert };
void BitBltRop(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
               int32_t sy, Rop rop);
void StretchBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
                int32_t sy, int32_t source_width, int32_t source_height, Rop rop);
void TransparentBlt(uint32_t target, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t source, int32_t sx,
                    int32_t sy);
// The pixels of a logical rectangle of the context's picture.
PixelPicture ReadPixels(uint32_t context, int32_t x, int32_t y, int32_t width, int32_t height);
// Draws an icon at a logical point as Windows draws icons (its mask decides where the
// target shows through or is inverted).
void DrawIcon(uint32_t context, int32_t x, int32_t y, const IconPicture& icon);
// Puts a picture at a logical point; `mask` (one byte a pixel, 0 transparent) if given.
void DrawPixels(uint32_t context, int32_t x, int32_t y, const PixelPicture& picture, const std::vector<uint8_t>* mask);

}  // namespace morven::platform
