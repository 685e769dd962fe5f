#pragma once
// Handles: windows, contexts, pens, brushes, fonts, bitmaps, menus, timers, libraries and
// serial ports are 32-bit integers that programs store and pass back. The table maps them to host
// objects; a stale or unknown handle, or one of another kind, is found as nothing
// and never dereferenced.
#include <cstdint>
#include <optional>

namespace morven::platform {

enum class HandleKind : uint8_t {
  Window = 1,
  Context,
  Pen,
  Brush,
  Font,
  Bitmap,
  Menu,
  Timer,
  Library,
  Port,
  RemoteWindow
};

// A new handle for object (never 0, always positive as a signed 32-bit number).
uint32_t NewHandle(HandleKind kind, void* object);

// The object of a live handle of this kind, or nullptr.
void* FindHandle(uint32_t handle, HandleKind kind);

// The kind of a live handle, or nothing.
std::optional<HandleKind> KindOfHandle(uint32_t handle);

// Frees the handle; later lookups of it find nothing.
void ReleaseHandle(uint32_t handle);

}  // namespace morven::platform
