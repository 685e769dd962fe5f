#pragma once
// The drawing objects behind handles: pens, brushes, fonts and bitmaps. Each kind has
// one record of operations (which context slot it occupies, whether a context takes
// it), so selecting and deleting are written once for all kinds.
#include <cstdint>
#include <memory>

#include "platform/gdi/device.h"
#include "platform/gdi/drawing.h"
#include "platform/handles.h"

namespace morven::platform {

struct DeviceContext;

struct GdiObject {
  virtual ~GdiObject() = default;
  bool stock = false;       // stock objects are never deleted
  uint32_t selections = 0;  // contexts holding it; a selected object is not deleted
};

struct PenObject : GdiObject {
  int32_t style = kPsSolid;
  int32_t width = 1;
  uint32_t colour = 0;
};

enum class BrushStyle : uint8_t { Solid, Null, Hatched };

struct BrushObject : GdiObject {
  BrushStyle style = BrushStyle::Solid;
  uint32_t colour = 0xFFFFFF;
  int32_t hatch = 0;  // HS_ value of a hatched brush
};

// How a brush fills (nothing for the null brush and undefined hatches).
Fill FillOf(const BrushObject* brush);

// A font. The text screen's stock fonts are drawn into cells of a fixed size, so the
// metrics a program measures are the same on every host; fonts programs create are
// drawn as the face lays them out, and measure as the face does.
struct FontObject : GdiObject {
  FontSpec spec;
  bool cells = true;
  int32_t cell_width = 8;    // proportional fonts: the average character width
  int32_t cell_height = 15;  // proportional fonts: ascent + descent
  bool oem = false;          // code page 850 instead of Windows-1252
  int32_t ascent = 0;
  int32_t max_width = 8;
  int32_t escapement = 0;  // tenths of a degree
};

struct BitmapObject : GdiObject {
  std::unique_ptr<Device> picture;
};

// What a kind of object does in a context.
struct ObjectKindOps {
  HandleKind kind;
  uint32_t DeviceContext::* slot;                 // where a context keeps the selected one
  bool (*selectable)(const DeviceContext& into);  // whether this context takes the kind
};

// The operations of a live drawing object's kind, or nullptr for any other handle.
const ObjectKindOps* OpsOfObject(uint32_t handle);

// The object of a live handle of any drawing kind, or nullptr.
GdiObject* FindObject(uint32_t handle);
// The object of a live handle of this kind, or nullptr. The table holds GdiObject
// pointers, so the cast goes through the base.
template <typename T>
T* FindObjectOf(uint32_t handle, HandleKind kind) {
  return static_cast<T*>(static_cast<GdiObject*>(FindHandle(handle, kind)));
}

// A new handle for an object of this kind.
uint32_t NewObject(HandleKind kind, std::unique_ptr<GdiObject> object);

}  // namespace morven::platform
