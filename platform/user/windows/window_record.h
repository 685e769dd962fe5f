#pragma once
// The record behind a window handle: its place in the tree, its class, its state and
// its picture. platform/user/ owns it; the host view reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/device.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven::platform {

// What a standard control holds beyond its text (the window text is its caption or
// its contents). Windows-1252 throughout.
struct ControlState {
  int32_t check = 0;               // a button's state: 0, 1 or 2
  std::vector<std::string> items;  // a list or combo box's items
  int32_t selection = -1;          // the selected item; -1: none
  int32_t scroll_min = 0, scroll_max = 100, scroll_pos = 0;
  int32_t text_limit = 0;              // EM_LIMITTEXT; 0: none of its own
  int32_t sel_start = 0, sel_end = 0;  // an edit field's selection
  uint32_t font = 0;                   // WM_SETFONT; 0: the system's
  int32_t dropped_height = 0;          // a combo box: the height asked for, which bounds its list
  bool dropped = false;                // a combo box: its list is open (a scripted click opened it)
};

struct WindowRecord {
  uint32_t handle = 0;
  const WindowClass* window_class = nullptr;
  uint32_t parent = 0;             // 0: a top-level window
  uint32_t owner = 0;              // a top-level window's owner, destroyed after it
  std::vector<uint32_t> children;  // z-order, topmost first
  uint32_t id = 0;                 // a child window's identifier
  uint32_t style = 0;
  uint32_t ex_style = 0;
  std::string text;                  // Windows-1252
  uint32_t menu = 0;                 // the menu bar (menu.h); 0: none
  Pointer pointer = Pointer::Arrow;  // shown while the mouse is over the window
  WindowProcedure procedure = nullptr;

  Rect rect;         // outer rectangle: screen coordinates, a child's in its parent's client area
  Rect normal_rect;  // the rectangle to return to from the maximised state
  int32_t show_state = kSwHide;
  bool topmost = false;
  bool enabled = true;

  std::unique_ptr<Device> surface;  // the client area: what the user sees
  // A control shows a widget; once a program draws on it, its surface is a canvas of
  // the client size over the widget, clear where nothing was drawn.
  bool canvas = false;
  Region invalid;        // the part that waits for WM_PAINT
  Region paint_clip;     // the update region while a paint runs
  uint32_t context = 0;  // the window's own context (or its class's)
  std::unique_ptr<HostView> view;
  ControlState control;  // used by the standard control classes
};

// The record of a live window handle (not the desktop), or nullptr.
WindowRecord* FindWindowRecord(uint32_t handle);

// Whether the window shows a menu bar row.
bool HasMenuBar(const WindowRecord& window);

// Client size of a record (the rectangle without the frame).
void ClientSizeOf(const WindowRecord& window, int32_t& width, int32_t& height);
// The size of its picture surface: the client size, at most the display's size.
void SurfaceSizeOf(const WindowRecord& window, int32_t& width, int32_t& height);

}  // namespace morven::platform
