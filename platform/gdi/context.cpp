/*
 * Keeps device contexts behind handles, each holding its drawing state: selected objects, colours,
 * modes, current position, mapping and clip. A context either draws to a window device it is given
 * or, as a memory context, to the picture of the bitmap selected into it; DeviceOf resolves which.
 * SetupOf turns the mapping and clip into the DrawSetup that drawing code passes to Device::Begin.
 * Setters look the handle up and do nothing when it does not name a context.
 */
#include "platform/gdi/context.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/handles.h"

namespace morven::platform {
namespace {

// A new context holds the stock font, brush and pen (and a memory context the stock
// bitmap).
uint32_t NewContext(DeviceContext* c) {
  // A memory context's stock bitmap is selected last, after the font, brush and pen.
  std::vector<uint32_t> defaults = {StockObjectHandle(StockObject::SystemFixedFont),
                                    StockObjectHandle(StockObject::WhiteBrush),
                                    StockObjectHandle(StockObject::BlackPen)};
  if (c->memory) defaults.push_back(StockObjectHandle(StockObject::DefaultBitmap));
  // The handle must exist before the stock objects are selected, because SelectObject takes the
  // handle, not the struct.
  uint32_t handle = NewHandle(HandleKind::Context, c);
  for (uint32_t object : defaults) SelectObject(handle, object);
  return handle;
}

// The selected objects are no longer held once their context is gone.
void ReleaseSelections(const DeviceContext& c) {
  // Counts already at zero are left alone, as are handles that no longer name an object.
  for (uint32_t object : {c.pen, c.brush, c.font, c.bitmap})
    if (GdiObject* o = FindObject(object); o != nullptr && o->selections > 0) --o->selections;
}

}  // namespace

DeviceContext* FindContext(uint32_t handle) {
  return static_cast<DeviceContext*>(FindHandle(handle, HandleKind::Context));
}

// A memory context whose bitmap handle finds no bitmap has no device, and the drawing calls then
// do nothing.
Device* DeviceOf(const DeviceContext& c) {
  if (!c.memory) return c.window_device;
  BitmapObject* bitmap = FindObjectOf<BitmapObject>(c.bitmap, HandleKind::Bitmap);
  return bitmap != nullptr ? bitmap->picture.get() : nullptr;
}

DrawSetup SetupOf(const DeviceContext& c, const Device& device) {
  DrawSetup setup;
  // Logical x maps to x * scale_x + origin_x. With window extent 100 and viewport extent 200 the
  // scale is 2; window origin 5 and viewport origin 10 give origin 10 - 5 * 2 = 0, so logical 5
  // lands on device 10. Other map modes keep DrawSetup's own defaults.
  if (c.map_mode == MapMode::Anisotropic) {
    setup.scale_x = static_cast<double>(c.viewport_extent.x) / c.window_extent.x;
    setup.scale_y = static_cast<double>(c.viewport_extent.y) / c.window_extent.y;
    setup.origin_x = c.viewport_origin.x - c.window_origin.x * setup.scale_x;
    setup.origin_y = c.viewport_origin.y - c.window_origin.y * setup.scale_y;
  }
  setup.paint_clip = device.paint_clip;
  // The setup borrows the context's clip instead of copying it, so it must not outlive the context
  // or a reset of its clip.
  if (c.clip) setup.context_clip = &*c.clip;
  return setup;
}

uint32_t CreateDeviceContext(Device* device) {
  auto* c = new DeviceContext;
  c->window_device = device;
  return NewContext(c);
}

// Memory contexts keep drawing to their bitmap; only window contexts move to the new device.
void RetargetContext(uint32_t context, Device* device) {
  if (DeviceContext* c = FindContext(context); c != nullptr && !c->memory) c->window_device = device;
}

uint32_t CreateMemoryContext() {
  auto* c = new DeviceContext;
  c->memory = true;
  return NewContext(c);
}

void DeleteContext(uint32_t context) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr) return;
  // Selections are released while the struct is still readable. The handle goes before the delete,
  // so no lookup can find a freed context.
  ReleaseSelections(*c);
  ReleaseHandle(context);
  delete c;
}

TextMetrics GetTextMetrics(uint32_t context) {
  DeviceContext* c = FindContext(context);
  auto* font = c != nullptr ? FindObjectOf<FontObject>(c->font, HandleKind::Font) : nullptr;
  if (font == nullptr)
    font = FindObjectOf<FontObject>(StockObjectHandle(StockObject::SystemFixedFont), HandleKind::Font);
  // Falls back to the stock fixed font when the context or its font is not found. The ascent is
  // capped at the cell height, and a font marked as cells reports its cell width as its widest
  // character.
  int32_t ascent = std::min(font->ascent, font->cell_height);
  int32_t max_width = font->cells ? font->cell_width : font->max_width;
  return TextMetrics{font->cell_height, ascent, 0, font->cell_width, max_width};
}

void SetTextColor(uint32_t context, uint32_t colour) {
  // Keeps only the low 24 bits of the colour.
  if (DeviceContext* c = FindContext(context)) c->text_colour = colour & 0xFFFFFF;
}
void SetBkColor(uint32_t context, uint32_t colour) {
  if (DeviceContext* c = FindContext(context)) c->bk_colour = colour & 0xFFFFFF;
}
void SetBkMode(uint32_t context, bool opaque) {
  if (DeviceContext* c = FindContext(context)) c->opaque = opaque;
}
void SetStretchMode(uint32_t context, int32_t mode) {
  if (DeviceContext* c = FindContext(context)) c->stretch_mode = mode;
}

int32_t SetROP2(uint32_t context, int32_t mode) {
  DeviceContext* c = FindContext(context);
  // Returns the previous mode. A result of 0, which is outside 1..16, means a missing context or a
  // rejected mode, and the mode is then left unchanged.
  if (c == nullptr || mode < 1 || mode > 16) return 0;
  return std::exchange(c->rop2, mode);
}

// Returns the previous position, or an empty Point when the handle is not a context.
Point MoveTo(uint32_t context, int32_t x, int32_t y) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr) return Point{};
  return std::exchange(c->position, Point{x, y});
}

Point CurrentPosition(uint32_t context) {
  DeviceContext* c = FindContext(context);
  return c != nullptr ? c->position : Point{};
}

void SetMapMode(uint32_t context, MapMode mode) {
  if (DeviceContext* c = FindContext(context)) c->map_mode = mode;
}

void SetAnisotropicMapping(uint32_t context, int32_t wx, int32_t wy, int32_t vx, int32_t vy) {
  DeviceContext* c = FindContext(context);
  // Zero extents are rejected because SetupOf divides by the window extent. The origins are left
  // as they were.
  if (c == nullptr || wx == 0 || wy == 0 || vx == 0 || vy == 0) return;
  c->map_mode = MapMode::Anisotropic;
  c->window_extent = Point{wx, wy};
  c->viewport_extent = Point{vx, vy};
}

void SetClipRect(uint32_t context, const Rect* device_rect) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr) return;
  // A null rectangle removes the clip; any other rectangle replaces it with a region of that one
  // device rectangle.
  if (device_rect == nullptr) {
    c->clip.reset();
    return;
  }
  c->clip = Region{};
  c->clip->Add(*device_rect);
}

}  // namespace morven::platform
