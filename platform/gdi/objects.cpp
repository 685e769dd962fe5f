#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>

#include "platform/gdi/context.h"
#include "platform/gdi/drawing.h"

namespace morven::platform {
namespace {

bool AnyContext(const DeviceContext&) { return true; }
bool MemoryContextOnly(const DeviceContext& c) { return c.memory; }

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

std::unique_ptr<GdiObject> MakeStockFont(const StockFace& face) {
  auto font = std::make_unique<FontObject>();
  font->spec.pixel_size = face.pixel_size;
  font->cell_width = face.cell_width;
  font->cell_height = face.cell_height;
  font->oem = face.oem;
  font->ascent = CurrentDeviceDriver().font_ascent(font->spec);
  return font;
}

std::unique_ptr<GdiObject> MakeBrush(BrushStyle style, uint32_t colour) {
  auto brush = std::make_unique<BrushObject>();
  brush->style = style;
  brush->colour = colour & 0xFFFFFF;
  return brush;
}

std::unique_ptr<GdiObject> MakePen(int32_t style, int32_t width, uint32_t colour) {
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  pen->width = width;
  pen->colour = colour & 0xFFFFFF;
  return pen;
}

std::unique_ptr<GdiObject> MakeBitmap(int32_t width, int32_t height) {
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->picture = CurrentDeviceDriver().create_picture(std::max(width, 1), std::max(height, 1));
  return bitmap;
}

struct StockEntry {
  HandleKind kind;
  std::unique_ptr<GdiObject> (*make)();
};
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
    made->stock = true;
    g_stock[i] = NewObject(kStock[i].kind, std::move(made));
  }
  return g_stock[i];
}

uint32_t CreateBitmap(int32_t width, int32_t height) { return NewObject(HandleKind::Bitmap, MakeBitmap(width, height)); }

uint32_t CreateSolidBrush(uint32_t colour) { return NewObject(HandleKind::Brush, MakeBrush(BrushStyle::Solid, colour)); }

uint32_t CreatePen(int32_t style, int32_t width, uint32_t colour) {
  return NewObject(HandleKind::Pen, MakePen(style, width, colour));
}

uint32_t SelectObject(uint32_t context, uint32_t object) {
  DeviceContext* c = FindContext(context);
  const ObjectKindOps* ops = OpsOfObject(object);
  if (c == nullptr || ops == nullptr || !ops->selectable(*c)) return 0;
  uint32_t& slot = c->*(ops->slot);
  uint32_t previous = slot;
  if (previous == object) return previous;
  if (GdiObject* old = FindObject(previous); old != nullptr && old->selections > 0) --old->selections;
  ++FindObject(object)->selections;
  slot = object;
  return previous;
}

bool DeleteObject(uint32_t object) {
  GdiObject* o = FindObject(object);
  if (o == nullptr || o->stock || o->selections > 0) return false;
  ReleaseHandle(object);
  delete o;
  return true;
}

}  // namespace morven::platform
