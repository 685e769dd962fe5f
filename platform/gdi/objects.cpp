/*
 * Creates pens, brushes, fonts and bitmaps as GdiObject records and registers each under a handle
 * of its kind, and lets contexts select and programs delete them. The kKinds table ties each
 * handle kind to its slot in DeviceContext and to a test of which contexts may hold it;
 * SelectObject and DeleteObject both go through it. Stock objects are made on first request and
 * flagged so they can never be deleted. A font request is turned into a FontSpec by mapping the
 * face name to an installed face and asking the installed device driver for measures, so fonts can
 * only be made after the driver is set.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/name_match.h"

#include "platform/gdi/context.h"
#include "platform/gdi/drawing.h"

namespace morven::platform {
namespace {

// Selection tests: pens, brushes and fonts go into any context, bitmaps only into memory contexts.
bool AnyContext(const DeviceContext&) { return true; }
bool MemoryContextOnly(const DeviceContext& c) { return c.memory; }

// OpsOfObject searches this table by handle kind; a handle whose kind is not listed gets no ops,
// so SelectObject and DeleteObject turn it away.
constexpr ObjectKindOps kKinds[] = {
    {HandleKind::Pen, &DeviceContext::pen, AnyContext},
    {HandleKind::Brush, &DeviceContext::brush, AnyContext},
    {HandleKind::Font, &DeviceContext::font, AnyContext},
    {HandleKind::Bitmap, &DeviceContext::bitmap, MemoryContextOnly},
};

// The text screen's stock fonts: a fixed-pitch face at a pixel size, drawn into cells.
struct StockFace {
  int32_t pixel_size, cell_width, cell_height;
  bool oem;
};
constexpr StockFace kAnsiFixed{11, 8, 13, false};
constexpr StockFace kOemFixed{10, 8, 12, true};
constexpr StockFace kSystemFixed{13, 8, 15, false};

// The family stays empty, which the device reads as the runtime's fixed-pitch face; the ascent
// comes from the driver, so calling this before SetDeviceDriver ends the process through NoDriver.
std::unique_ptr<GdiObject> MakeStockFont(const StockFace& face) {
  auto font = std::make_unique<FontObject>();
  font->spec.pixel_size = face.pixel_size;
  font->cell_width = face.cell_width;
  font->cell_height = face.cell_height;
  font->oem = face.oem;
  font->ascent = CurrentDeviceDriver().font_measures(font->spec).ascent;
  return font;
}

std::unique_ptr<GdiObject> MakeBrush(BrushStyle style, uint32_t colour, int32_t hatch = 0) {
  auto brush = std::make_unique<BrushObject>();
  brush->style = style;
  // Only the low 24 bits are kept, so a high byte in the program's colour never reaches the fill.
  brush->colour = colour & 0xFFFFFF;
  brush->hatch = hatch;
  return brush;
}

// Face names programs use, and the installed faces with the same metrics.
struct FaceAlias {
  const char* name;
  const char* face;
};
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Helv", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
};
// Used when a name is neither an alias nor an installed family, including the empty name.
constexpr const char* kDefaultFace = "Liberation Sans";

// A face of the host at the pixel size whose ascent + descent is `cell` pixels.
int32_t PixelSizeForCell(FontSpec spec, int32_t cell) {
  // Measures the face once at 100 pixels and scales linearly: if ascent + descent is 115 there and
  // the cell is 16, the guess is 16 * 100 / 115 = 13; the max(1, ...) keeps the division and the
  // size above zero.
  spec.pixel_size = 100;
  FontMeasures at100 = CurrentDeviceDriver().font_measures(spec);
  int32_t cell100 = std::max(1, at100.ascent + at100.descent);
  spec.pixel_size = std::max(1, cell * 100 / cell100);
  // Rounding in the face's metrics: step until the cell is not taller than asked.
  for (int i = 0; i < 4 && spec.pixel_size > 1; ++i) {
    FontMeasures m = CurrentDeviceDriver().font_measures(spec);
    if (m.ascent + m.descent <= cell) break;
    --spec.pixel_size;
  }
  return spec.pixel_size;
}

// Cell height of a font asked for with height 0.
constexpr int32_t kDefaultCellHeight = 16;
// Stretch limits of the host's font engine, in percent.
constexpr int32_t kMinStretch = 1;
constexpr int32_t kMaxStretch = 4000;

std::unique_ptr<FontObject> MakeFont(const FontRequest& request) {
  auto font = std::make_unique<FontObject>();
  // Not drawn in fixed cells: text with this font is laid out by its face.
  font->cells = false;
  font->oem = request.charset == kOemCharset;
  font->escapement = request.escapement;
  FontSpec& spec = font->spec;
  spec.family = FaceForName(request.face);
  spec.fixed_pitch = false;
  spec.bold = request.weight >= 600;
  spec.italic = request.italic;
  spec.underline = request.underline;
  // Widened to 64 bits so negating INT32_MIN cannot overflow; both branches cap the size at 32767.
  int64_t height = request.height;
  if (height < 0) spec.pixel_size = static_cast<int32_t>(std::min<int64_t>(-height, 32767));
  else
    spec.pixel_size = PixelSizeForCell(
        spec, static_cast<int32_t>(std::min<int64_t>(height == 0 ? kDefaultCellHeight : height, 32767)));
  // A requested width becomes a stretch of the face's average width: width 5 over a natural 10
  // gives 50 percent, clamped to the engine's 1..4000.
  if (request.width > 0) {
    int32_t natural = std::max(1, CurrentDeviceDriver().font_measures(spec).average_char_width);
    spec.stretch = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(request.width) * 100 / natural, kMinStretch, kMaxStretch));
  }
  // Measured again after the stretch is set, so the stored widths match what the font really
  // draws.
  FontMeasures m = CurrentDeviceDriver().font_measures(spec);
  font->ascent = m.ascent;
  font->cell_height = m.ascent + m.descent;
  font->cell_width = m.average_char_width;
  font->max_width = m.max_char_width;
  return font;
}

std::unique_ptr<GdiObject> MakePen(int32_t style, int32_t width, uint32_t colour) {
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  pen->width = width;
  pen->colour = colour & 0xFFFFFF;
  return pen;
}

// A bitmap with a side of 0 (or less) is 1 by 1, as GDI makes it: the other side
// does not count, so "0 by a billion" costs four bytes, not four gigabytes.
std::unique_ptr<GdiObject> MakeBitmap(int32_t width, int32_t height) {
  auto bitmap = std::make_unique<BitmapObject>();
  const bool empty = width <= 0 || height <= 0;
  bitmap->picture = CurrentDeviceDriver().create_picture(empty ? 1 : width, empty ? 1 : height);
  return bitmap;
}

struct StockEntry {
  HandleKind kind;
  std::unique_ptr<GdiObject> (*make)();
};
// Indexed by the StockObject value, so the entries must stay in that enum's order.
const StockEntry kStock[] = {
    {HandleKind::Brush, [] { return MakeBrush(BrushStyle::Solid, 0xFFFFFF); }},
    {HandleKind::Brush, [] { return MakeBrush(BrushStyle::Null, 0); }},
    {HandleKind::Pen, [] { return MakePen(kPsSolid, 1, 0); }},
    {HandleKind::Pen, [] { return MakePen(kPsNull, 1, 0); }},
    {HandleKind::Font, [] { return MakeStockFont(kAnsiFixed); }},
    {HandleKind::Font, [] { return MakeStockFont(kOemFixed); }},
    {HandleKind::Font, [] { return MakeStockFont(kSystemFixed); }},
    {HandleKind::Bitmap, [] { return MakeBitmap(1, 1); }},
};
// A zero entry means that stock object has not been made yet.
std::array<uint32_t, std::size(kStock)> g_stock{};

}  // namespace

const ObjectKindOps* OpsOfObject(uint32_t handle) {
  std::optional<HandleKind> kind = KindOfHandle(handle);
  if (!kind) return nullptr;
  for (const ObjectKindOps& ops : kKinds)
    if (ops.kind == *kind) return &ops;
  return nullptr;
}

GdiObject* FindObject(uint32_t handle) {
  const ObjectKindOps* ops = OpsOfObject(handle);
  return ops != nullptr ? FindObjectOf<GdiObject>(handle, ops->kind) : nullptr;
}

uint32_t NewObject(HandleKind kind, std::unique_ptr<GdiObject> object) {
  return NewHandle(kind, static_cast<GdiObject*>(object.release()));
}

uint32_t StockObjectHandle(StockObject object) {
  auto i = static_cast<size_t>(object);
  if (g_stock[i] == 0) {
    std::unique_ptr<GdiObject> made = kStock[i].make();
    // The stock flag makes DeleteObject refuse this object for the life of the process.
    made->stock = true;
    g_stock[i] = NewObject(kStock[i].kind, std::move(made));
  }
  return g_stock[i];
}

uint32_t CreateBitmap(int32_t width, int32_t height) {
  return NewObject(HandleKind::Bitmap, MakeBitmap(width, height));
}

uint32_t CreateBrushIndirect(int32_t style, uint32_t colour, int32_t hatch) {
  switch (style) {
    case kBsSolid: return NewObject(HandleKind::Brush, MakeBrush(BrushStyle::Solid, colour));
    case kBsHatched: return NewObject(HandleKind::Brush, MakeBrush(BrushStyle::Hatched, colour, hatch));
    default: return NewObject(HandleKind::Brush, MakeBrush(BrushStyle::Null, colour));
  }
}

// A null brush, the null style, or a hatch outside 0..5 all give Kind::None, so nothing is filled;
// the colour is still copied.
Fill FillOf(const BrushObject* brush) {
  Fill fill;
  if (brush == nullptr) return fill;
  fill.colour = brush->colour;
  if (brush->style == BrushStyle::Solid) fill.kind = Fill::Kind::Solid;
  if (brush->style == BrushStyle::Hatched && brush->hatch >= kHsHorizontal && brush->hatch <= kHsDiagCross) {
    fill.kind = Fill::Kind::Hatched;
    fill.hatch = static_cast<Hatch>(brush->hatch);
  }
  return fill;
}

uint32_t CreateFont(const FontRequest& request) { return NewObject(HandleKind::Font, MakeFont(request)); }

std::string FaceForName(std::string_view face) {
  // Aliases are matched ignoring case before any installed family is looked up; a match returns
  // the alias's face without checking that it is installed.
  for (const FaceAlias& alias : kFaceAliases)
    if (SameIgnoringCase(face, alias.name)) return alias.face;
  // The program's name is Windows-1252 while the driver compares UTF-8 family names, hence the
  // conversion.
  std::string utf8 = Cp1252ToUtf8(face);
  if (!face.empty() && CurrentDeviceDriver().has_family(utf8)) return utf8;
  return kDefaultFace;
}

std::vector<std::string> FontFamilies() {
  std::vector<std::string> families;
  for (const std::string& utf8 : CurrentDeviceDriver().font_families()) {
    std::string name;
    // A family whose name the code page cannot spell cannot be asked for by a program.
    if (Utf8ToCp1252(utf8, name)) families.push_back(name);
  }
  return families;
}

uint32_t CreateBitmapFromPixels(const PixelPicture& pixels) {
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->picture = CurrentDeviceDriver().picture_from_pixels(pixels);
  return NewObject(HandleKind::Bitmap, std::move(bitmap));
}

std::optional<Rect> BitmapSize(uint32_t bitmap) {
  auto* b = FindObjectOf<BitmapObject>(bitmap, HandleKind::Bitmap);
  if (b == nullptr) return std::nullopt;
  return Rect{0, 0, b->picture->Width(), b->picture->Height()};
}

uint32_t CreateSolidBrush(uint32_t colour) {
  return NewObject(HandleKind::Brush, MakeBrush(BrushStyle::Solid, colour));
}

uint32_t CreatePen(int32_t style, int32_t width, uint32_t colour) {
  return NewObject(HandleKind::Pen, MakePen(style, width, colour));
}

// Returns 0 for an unknown context or object, or a bitmap aimed at a window context, leaving the
// slot unchanged.
uint32_t SelectObject(uint32_t context, uint32_t object) {
  DeviceContext* c = FindContext(context);
  const ObjectKindOps* ops = OpsOfObject(object);
  if (c == nullptr || ops == nullptr || !ops->selectable(*c)) return 0;
  uint32_t& slot = c->*(ops->slot);
  uint32_t previous = slot;
  // Reselecting the same object returns early so its selection count is not raised twice.
  if (previous == object) return previous;
  // The old object's count drops only while above zero, and only if its handle still finds an
  // object.
  if (GdiObject* old = FindObject(previous); old != nullptr && old->selections > 0) --old->selections;
  ++FindObject(object)->selections;
  slot = object;
  return previous;
}

// Only unselected, non-stock objects are freed; the handle is released first so it no longer finds
// the object before the object is deleted.
bool DeleteObject(uint32_t object) {
  GdiObject* o = FindObject(object);
  if (o == nullptr || o->stock || o->selections > 0) return false;
  ReleaseHandle(object);
  delete o;
  return true;
}

}  // namespace morven::platform
