#pragma once
// Windows: a tree of windows behind handles, each of a class (window_class.h), with
// Windows' styles, placement, show states, z-order, focus, invalidation and painting.
// Each window's client area is a picture of its own (its surface, what the user sees),
// drawn on through the window's context (platform/gdi/drawing.h). The host toolkit
// stays behind window_driver.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi/pictures/pixel_picture.h"
#include "platform/geometry.h"
#include "platform/user/message_queue.h"

namespace morven::platform {

// Window styles as programs give them.
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsVisible = 0x10000000;
constexpr uint32_t kWsDisabled = 0x08000000;
constexpr uint32_t kWsCaption = 0x00C00000;
constexpr uint32_t kWsSysMenu = 0x00080000;
constexpr uint32_t kWsThickFrame = 0x00040000;
constexpr uint32_t kWsMinimizeBox = 0x00020000;
constexpr uint32_t kWsMaximizeBox = 0x00010000;
// Extended style: the parent is not told of the child's creation and destruction.
constexpr uint32_t kWsExNoParentNotify = 0x00000004;

// The parts of a window outside its client area, in pixels. A child window has only
// its one-pixel border (with the border style); a popup window without a frame bit
// has none; any other top-level window has a
// caption and a border (a sizing border with the thick-frame bit), and a menu bar row
// when it has a menu.
struct FrameMetrics {
  int32_t border;
  int32_t caption;
  int32_t menu;
};
FrameMetrics FrameOf(uint32_t style, bool has_menu);

struct WindowSpec {
  std::string class_name;  // a registered class (window_class.h)
  std::string title;       // Windows-1252
  uint32_t style = 0;
  uint32_t ex_style = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;  // outer size
  uint32_t parent = 0;                          // with kWsChild: the parent window
  uint32_t owner = 0;                           // a top-level window's owner
  uint32_t id = 0;                              // a child window's identifier
  uint32_t menu = 0;                            // a top-level window's menu bar (menu.h), or 0
  bool main = false;                            // the window that the user's scripted actions go to
};

// The menu "LEER": one item, the byte 0xA9, whose command number is this.
constexpr uint32_t kLeerMenuCommand = 32767;

// Creates the window (hidden unless kWsVisible) and sends it, as Windows does during
// creation: WM_GETMINMAXINFO (top-level windows), WM_NCCREATE, WM_CREATE, WM_SIZE and
// WM_MOVE; then its parent gets WM_PARENTNOTIFY. 0 when the class is unknown, the
// parent is no window, or the window refused WM_NCCREATE.
uint32_t CreateWindow(const WindowSpec& spec);

// Sends WM_DESTROY, destroys the windows it owns and its children (each the same
// way), sends WM_NCDESTROY; then the window, its context and its messages are gone.
// False for a handle that is no window.
bool DestroyWindow(uint32_t window);

bool IsWindow(uint32_t window);

// The main window (WindowSpec::main) while it exists, else 0.
uint32_t MainHostWindow();

// ---- the tree ----

// GetWindow's relations.
enum : uint32_t { kGwHwndFirst = 0, kGwHwndLast = 1, kGwHwndNext = 2, kGwHwndPrev = 3, kGwOwner = 4, kGwChild = 5 };
uint32_t GetWindow(uint32_t window, uint32_t relation);
// A child's parent; a top-level window's owner; else 0.
uint32_t GetParent(uint32_t window);
// The child of the dialog with that identifier, or 0.
uint32_t GetDlgItem(uint32_t dialog, uint32_t id);
uint32_t GetDlgCtrlID(uint32_t window);
// Calls visit for every descendant of parent, depth first in z-order, until it
// returns false.
void EnumChildWindows(uint32_t parent, const std::function<bool(uint32_t)>& visit);

// ---- placement and state ----

enum : uint32_t { kSwpNoSize = 0x1, kSwpNoMove = 0x2, kSwpNoZOrder = 0x4 };
enum : int32_t { kHwndTop = 0, kHwndBottom = 1, kHwndTopMost = -1, kHwndNoTopMost = -2 };

// Window coordinates and sizes are kept as Windows keeps them: positions within
// -32768..32767 and sizes within 0..32767. SetWindowPos and window creation clamp
// what they are given (a negative size is 0), so no geometry computation can
// overflow. A window's picture surface covers its client area only up to the
// display's size: no more of it can be seen at once, and drawing beyond it is
// clipped as drawing outside a window's visible part is.
constexpr int32_t kMinWindowPosition = -32768;
constexpr int32_t kMaxWindowPosition = 32767;
constexpr int32_t kMaxWindowSize = 32767;
Rect PlacementRect(int64_t x, int64_t y, int64_t width, int64_t height);

// Moves and sizes a window (outer size). A change of size sends WM_SIZE and
// invalidates the client area, a change of position sends WM_MOVE. insert_after is
// Windows' z-order argument (a window handle or one of the kHwnd values). False for
// a handle that is no window.
bool SetWindowPos(uint32_t window, int32_t insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags);

enum : int32_t { kSwHide = 0, kSwShowNormal = 1, kSwShowMinimized = 2, kSwShowMaximized = 3, kSwShowDefault = 10 };
void ShowWindow(uint32_t window, int32_t command);

// Whether the window is shown (not hidden; a minimised window counts as shown).
bool IsWindowVisible(uint32_t window);

// The active window: the top-level window the user works in. SetActiveWindow makes a
// top-level window (or the one that holds a child) active and returns the window that
// was; 0 when there is none or the handle is no window.
uint32_t GetActiveWindow();
uint32_t SetActiveWindow(uint32_t window);

// Whether the window is always on top (after SetWindowPos with kHwndTopMost).
bool IsTopMost(uint32_t window);

void SetWindowText(uint32_t window, std::string_view cp1252);
std::string WindowText(uint32_t window);
std::string WindowClassName(uint32_t window);

// Enables or disables mouse and keyboard input (WM_ENABLE); returns whether the window
// was disabled before.
bool EnableWindow(uint32_t window, bool enable);
bool IsWindowEnabled(uint32_t window);

Rect WindowRect(uint32_t window);
void ClientSize(uint32_t window, int32_t& width, int32_t& height);

// The whole client area needs painting (without erasing): WM_PAINT comes when the
// queue is otherwise empty.
void InvalidateWindow(uint32_t window);
// Sends WM_PAINT at once when part of the window needs painting.
void UpdateWindow(uint32_t window);
// Moves the picture of the client area by (dx, dy) and invalidates the uncovered part.
void ScrollWindow(uint32_t window, int32_t dx, int32_t dy);
// The first window that needs painting, or 0.
uint32_t WindowNeedingPaint();

// BeginPaint limits drawing on the window to the part that needs painting and
// validates the window; EndPaint lifts the limit.
void BeginPaint(uint32_t window);
void EndPaint(uint32_t window);

// Pictures of a window as the user sees it, controls included, for printed copies:
// its client area, or the whole window with a frame of the runtime's own. Empty for a
// handle that is no window.
PixelPicture ClientPicture(uint32_t window);
PixelPicture WholeWindowPicture(uint32_t window);

// The window's own context (or its class's context), drawing on its surface; 0 for a
// handle that is no window.
uint32_t WindowContext(uint32_t window);

uint32_t GetFocus();
void SetFocus(uint32_t window);  // sends WM_KILLFOCUS and WM_SETFOCUS
// The host moved its keyboard focus to the window (a person clicked it): the focus
// follows, and WM_KILLFOCUS and WM_SETFOCUS are sent then and there, before anything
// the same click does next.
void NoteHostFocus(uint32_t window);
// A mouse button went down over a child window (client coordinates of the child):
// its parent is told with WM_PARENTNOTIFY, unless the child asked not to.
void NoteChildMouseDown(uint32_t child, uint32_t button_message, int32_t x, int32_t y);

// The desktop window: a handle that names the whole screen.
uint32_t DesktopWindow();

// The default handling of the messages a window procedure does not handle itself: the
// close box (WM_SYSCOMMAND with kScClose) and Alt+F4 ask the window to close
// (WM_CLOSE), which destroys it; a paint request is validated; the rest gives 0.
int32_t DefWindowProc(const Message& message);

// The display: its size in pixels and its colour depth in bits per pixel. Headless
// runs have a display of MORVEN_SCREEN=WxH, or 1024 x 768, with 24 bits.
int32_t DisplayWidth();
int32_t DisplayHeight();
int32_t DisplayBitsPerPixel();

// The default beep (MessageBeep(0)).
void MessageBeep();

// The host window and its mouse pointer show the standard arrow.
void SetArrowCursor(uint32_t window);

}  // namespace morven::platform
