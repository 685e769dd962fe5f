#pragma once
// The drawing context record: the device it draws on and the state that drawing
// reads. Handles as in platform/handles.h; the public operations are in drawing.h.
#include <cstdint>
#include <optional>

#include "platform/gdi/device.h"
#include "platform/gdi/drawing.h"

namespace morven::platform {

struct DeviceContext {
  // The device: a window's surface (borrowed from the window), or for a memory
  // context the picture of the selected bitmap.
  Device* window_device = nullptr;
  bool memory = false;

  // Selected objects (handles; a slot per kind, see objects.h).
  uint32_t pen = 0;
  uint32_t brush = 0;
  uint32_t font = 0;
  uint32_t bitmap = 0;

  uint32_t text_colour = 0x000000;
  uint32_t bk_colour = 0xFFFFFF;
  bool opaque = true;         // background mode OPAQUE (else TRANSPARENT)
  int32_t stretch_mode = 1;   // BLACKONWHITE until set
  int32_t rop2 = kR2CopyPen;  // how pens combine with the picture
  Point position;             // the current position (MoveTo/LineTo)

  MapMode map_mode = MapMode::Text;
  Point window_origin, viewport_origin;
  Point window_extent{1, 1}, viewport_extent{1, 1};

  std::optional<Region> clip;  // device pixels; nothing: no clip of its own
};

DeviceContext* FindContext(uint32_t handle);

// The device the context draws on now, or nullptr (a deleted bitmap, a gone window).
Device* DeviceOf(const DeviceContext& context);

// How the context's logical units map to its device, with the clips to honour.
DrawSetup SetupOf(const DeviceContext& context, const Device& device);

}  // namespace morven::platform
