#pragma once
// Mouse pointers and window icons. A window has a pointer that shows while the mouse
// is over it (the class cursor), and a top-level window an icon in its title bar and
// task button. The pointer's visibility is one counter for the process, as ShowCursor
// keeps it: the pointer shows while the count is 0 or more.
#include <cstdint>
#include <optional>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven::platform {

// The system's pointers, and the runtime's own three ("DRUCKER", "SCHIEBEN",
// "GROESSE"), which the toolkit draws from their pictures.
enum class Pointer : uint8_t {
  Arrow,
  IBeam,
  Wait,
  Cross,
  UpArrow,
  Icon,
  SizeNwse,
  SizeNesw,
  SizeWe,
  SizeNs,
  Unavailable,
  AppStarting,
  Help,
  Printer,
  Move,
  Resize,
};

void SetWindowPointer(uint32_t window, Pointer pointer);
// The window's pointer; nothing for a handle that is no window.
std::optional<Pointer> WindowPointer(uint32_t window);

// ShowCursor: one step up (show) or down; the new count.
int32_t ShowPointer(bool show);

void SetWindowIcon(uint32_t window, const IconPicture& icon);

}  // namespace morven::platform
