#pragma once
// Window classes as data: what every window of a class shares — its procedure, its
// class style, its background, its pointer and the host widget that shows it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/user/message_queue.h"

namespace morven::platform {

struct WindowRecord;

// Class styles programs and the runtime use.
enum : uint32_t {
  kCsVRedraw = 0x0001,
  kCsHRedraw = 0x0002,
  kCsOwnDc = 0x0020,
  kCsClassDc = 0x0040,
  kCsByteAlignWindow = 0x2000,
};

// The host widget a window of the class is shown as. Windows of the runtime's own
// classes are pictures (their surface); the standard controls get the toolkit's
// widgets of their kind.
enum class WidgetKind : uint8_t { Picture, Button, Static, Edit, ListBox, ComboBox, ScrollBar };

enum class StockCursor : uint8_t { Arrow };

struct WindowClass {
  std::string name;  // compared without regard to letter case
  uint32_t style = 0;
  WindowProcedure procedure = nullptr;
  uint32_t background = 0;  // a brush handle; 0: none (the window is not erased)
  StockCursor cursor = StockCursor::Arrow;
  WidgetKind widget = WidgetKind::Picture;
  int32_t extra_bytes = 0;  // window bytes reserved per window
  // The height a window of the class takes when it is given `requested` (at creation
  // and by SetWindowPos); nullptr: the height given. A combo box keeps the height of
  // its selection field and lets the height given bound its list.
  int32_t (*fit_height)(WindowRecord& window, int32_t requested) = nullptr;
};

// Adds a class; false when a class of that name exists (the first one stays).
bool RegisterClass(const WindowClass& window_class);

// The class of that name, or nullptr. Class records never move or go away.
const WindowClass* FindClass(std::string_view name);

}  // namespace morven::platform
