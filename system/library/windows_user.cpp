// USER32: message boxes and the runtime's own windows. Window handles are the
// runtime's; a handle that is no window makes the function fail as Windows' does.
#include <string>

#include "console/event_state.h"
#include "platform/codepage.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_tree.h"
#include "sound/sound_api.h"
#include "system/library/area_memory.h"
#include "system/library/windows_api.h"

namespace morven::winapi {
namespace {

constexpr int32_t kErrorInvalidWindowHandle = 1400;

// The messages whose lParam points to a text the window takes in.
constexpr uint32_t kTextInMessages[] = {
    platform::kWmSetText,    platform::kLbAddString,       platform::kLbInsertString,       platform::kLbSelectString,
    platform::kLbFindString, platform::kLbFindStringExact, platform::kCbAddString,          platform::kCbInsertString,
    platform::kCbFindString, platform::kCbSelectString,    0x0158 /* CB_FINDSTRINGEXACT */, platform::kEmReplaceSel,
};

bool IsTextIn(uint32_t number) {
  for (uint32_t m : kTextInMessages)
    if (m == number) return true;
  return false;
}

// The room of a buffer that a text-out message fills: WM_GETTEXT says it in wParam,
// EM_GETLINE in the buffer's first word; the list messages assume the item fits.
int64_t TextOutRoom(uint32_t number, uint32_t wparam, int32_t buffer) {
  switch (number) {
    case platform::kWmGetText: return wparam;
    case platform::kEmGetLine: {
      const uint8_t* at = AreaBytes(buffer, 2);
      return at == nullptr ? -1 : at[0] | (at[1] << 8);
    }
    case platform::kLbGetText:
    case platform::kCbGetLbText: return 256;
    default: return -1;
  }
}

int32_t SendOrRefuse(uint32_t window, uint32_t number, uint32_t wparam, int32_t lparam) {
  if (IsTextIn(number)) {
    std::optional<std::string> text = AreaText(lparam);
    if (!text) return Fail(kErrorNoAccess);
    return platform::SendTextMessage(window, number, wparam, *text);
  }
  const int64_t room = TextOutRoom(number, wparam, lparam);
  if (room < 0) return platform::SendMessage(window, number, wparam, lparam);
  std::string text;
  const int32_t result = platform::SendTextMessage(window, number, wparam, text);
  // A list item is written whole, so the buffer must hold it; the others are cut.
  const int64_t needed = static_cast<int64_t>(text.size()) + 1;
  if (!AreaBytes(lparam, number == platform::kLbGetText || number == platform::kCbGetLbText ? needed : room))
    return Fail(kErrorNoAccess);
  if (room > 0) PutAreaText(lparam, room < needed ? room : needed, text);
  return result;
}

int32_t KeyStateOf(int32_t vk) {
  return vk > 0 && vk < 256 && platform::IsKeyDown(static_cast<uint8_t>(vk)) ? static_cast<int16_t>(0x8000) : 0;
}

// The case of a text in area memory, or of one character in the low word (when the
// high word is 0, as Windows tells the two apart).
int32_t ChangeCase(int32_t argument, bool upper) {
  auto convert = [upper](char c) {
    if (upper) return platform::Cp1252Upper(c);
    auto b = static_cast<uint8_t>(c);
    bool capital = (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
    return capital ? static_cast<char>(b + 0x20) : c;
  };
  if ((static_cast<uint32_t>(argument) >> 16) == 0) return static_cast<uint8_t>(convert(static_cast<char>(argument)));
  std::optional<std::string> text = AreaText(argument);
  if (!text) return Fail(kErrorNoAccess);
  for (char& c : *text) c = convert(c);
  PutAreaText(argument, static_cast<int64_t>(text->size()) + 1, *text);
  return argument;
}

int32_t Valid(uint32_t window) { return platform::IsWindow(window) ? 1 : Fail(kErrorInvalidWindowHandle); }

}  // namespace

// MessageBoxA(owner, text, caption, style): a null caption is Windows' "Fehler".
int32_t MessageBoxA(const int32_t* args) {
  std::optional<std::string> text = AreaTextOrEmpty(args[1]);
  std::optional<std::string> caption = args[2] == 0 ? std::string("Fehler") : AreaText(args[2]);
  if (!text || !caption) return Fail(kErrorNoAccess);
  return platform::MessageBox(*text, *caption, static_cast<uint32_t>(args[3]));
}

int32_t MessageBeep(const int32_t*) {
  sound::PlayDefaultSound();
  return 1;
}

// FindWindowA(class, title): the first top-level window of the runtime whose class
// and title match, letter case ignored; a null pointer matches any.
int32_t FindWindowA(const int32_t* args) {
  std::optional<std::string> class_name = AreaTextOrEmpty(args[0]);
  std::optional<std::string> title = AreaTextOrEmpty(args[1]);
  if (!class_name || !title) return Fail(kErrorNoAccess);
  for (uint32_t window : platform::TopLevelWindows()) {
    if (args[0] != 0 && !platform::SameCp1252IgnoringCase(platform::WindowClassName(window), *class_name)) continue;
    if (args[1] != 0 && !platform::SameCp1252IgnoringCase(platform::WindowText(window), *title)) continue;
    return static_cast<int32_t>(window);
  }
  return Fail(kErrorFileNotFound);
}

// SendMessageA(window, number, wParam, lParam): texts in and out of area memory for
// the messages that carry them; every other lParam is passed as a number and never
// read as an address.
int32_t SendMessageA(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (!platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  return SendOrRefuse(window, static_cast<uint32_t>(args[1]), static_cast<uint32_t>(args[2]), args[3]);
}

int32_t PostMessageA(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (window != 0 && !platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  platform::PostMessage({window, static_cast<uint32_t>(args[1]), static_cast<uint32_t>(args[2]), args[3]});
  return 1;
}

// ShowWindow(window, command): whether the window was visible before.
int32_t ShowWindow(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (!platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  const bool was_visible = platform::IsWindowVisible(window);
  platform::ShowWindow(window, args[1]);
  return was_visible ? 1 : 0;
}

// SetWindowPos(window, insert after, x, y, width, height, flags)
int32_t SetWindowPos(const int32_t* args) {
  return platform::SetWindowPos(static_cast<uint32_t>(args[0]), args[1], args[2], args[3], args[4], args[5],
                                static_cast<uint32_t>(args[6]))
             ? 1
             : Fail(kErrorInvalidWindowHandle);
}

// MoveWindow(window, x, y, width, height, repaint)
int32_t MoveWindow(const int32_t* args) {
  return platform::SetWindowPos(static_cast<uint32_t>(args[0]), 0, args[1], args[2], args[3], args[4],
                                platform::kSwpNoZOrder)
             ? 1
             : Fail(kErrorInvalidWindowHandle);
}

int32_t SetWindowTextA(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (!platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  std::optional<std::string> text = AreaTextOrEmpty(args[1]);
  if (!text) return Fail(kErrorNoAccess);
  platform::SendTextMessage(window, platform::kWmSetText, 0, *text);
  return 1;
}

// GetWindowTextA(window, buffer, size): the length copied.
int32_t GetWindowTextA(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (!platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  if (args[2] <= 0) return 0;
  std::string text;
  platform::SendTextMessage(window, platform::kWmGetText, static_cast<uint32_t>(args[2]), text);
  if (!PutAreaText(args[1], args[2], text)) return Fail(kErrorNoAccess);
  return static_cast<int32_t>(text.size() < static_cast<size_t>(args[2]) ? text.size() : args[2] - 1);
}

// EnableWindow(window, enable): whether the window was disabled before.
int32_t EnableWindow(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (!platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  return platform::EnableWindow(window, args[1] != 0) ? 1 : 0;
}

int32_t IsWindow(const int32_t* args) { return platform::IsWindow(static_cast<uint32_t>(args[0])) ? 1 : 0; }
int32_t IsWindowVisible(const int32_t* args) {
  return platform::IsWindowVisible(static_cast<uint32_t>(args[0])) ? 1 : 0;
}

int32_t GetFocus(const int32_t*) { return static_cast<int32_t>(platform::GetFocus()); }

// SetFocus(window): the window that had the focus.
int32_t SetFocus(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (window != 0 && !platform::IsWindow(window)) return Fail(kErrorInvalidWindowHandle);
  const uint32_t before = platform::GetFocus();
  platform::SetFocus(window);
  return static_cast<int32_t>(before);
}

int32_t GetActiveWindow(const int32_t*) { return static_cast<int32_t>(platform::GetActiveWindow()); }

int32_t SetForegroundWindow(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (Valid(window) == 0) return 0;
  platform::SetActiveWindow(window);
  return 1;
}

int32_t DestroyWindow(const int32_t* args) {
  return platform::DestroyWindow(static_cast<uint32_t>(args[0])) ? 1 : Fail(kErrorInvalidWindowHandle);
}

// GetSystemMetrics(index): the display and the frame parts of the runtime's windows;
// 0 for indexes it does not know, as Windows.
int32_t GetSystemMetrics(const int32_t* args) {
  const platform::FrameMetrics fixed = platform::FrameOf(platform::kWsCaption, true);
  const platform::FrameMetrics sizing = platform::FrameOf(platform::kWsCaption | platform::kWsThickFrame, false);
  switch (args[0]) {
    case 0: return platform::DisplayWidth();   // SM_CXSCREEN
    case 1: return platform::DisplayHeight();  // SM_CYSCREEN
    case 2:
    case 3: return 16;             // SM_CXVSCROLL, SM_CYHSCROLL
    case 4: return fixed.caption;  // SM_CYCAPTION
    case 5:
    case 6: return 1;  // SM_CXBORDER, SM_CYBORDER
    case 7:
    case 8: return fixed.border;  // SM_CXDLGFRAME, SM_CYDLGFRAME
    case 11:
    case 12:
    case 13:
    case 14: return 32;                                         // icon and cursor sizes
    case 15: return fixed.menu;                                 // SM_CYMENU
    case 16: return platform::DisplayWidth();                   // SM_CXFULLSCREEN
    case 17: return platform::DisplayHeight() - fixed.caption;  // SM_CYFULLSCREEN
    case 19: return 1;                                          // SM_MOUSEPRESENT
    case 32:
    case 33: return sizing.border;  // SM_CXFRAME, SM_CYFRAME
    case 43: return 2;              // SM_CMOUSEBUTTONS
    default: return 0;
  }
}

// The high bit (the number is negative) while the key is down.
int32_t GetAsyncKeyState(const int32_t* args) { return KeyStateOf(args[0]); }
int32_t GetKeyState(const int32_t* args) { return KeyStateOf(args[0]); }

// GetCursorPos(point): the mouse position last seen over the main window, in screen
// coordinates (the client area's origin plus the position).
int32_t GetCursorPos(const int32_t* args) {
  if (!AreaBytes(args[0], 8)) return Fail(kErrorNoAccess);
  int32_t x = Events.mouse_x, y = Events.mouse_y;
  if (uint32_t main = platform::MainHostWindow()) {
    const platform::Rect outer = platform::WindowRect(main);
    int32_t width = 0, height = 0;
    platform::ClientSize(main, width, height);
    const int32_t border = (outer.Width() - width) / 2;
    x += outer.left + border;
    y += outer.top + outer.Height() - height - border;
  }
  PutAreaLong(args[0], x);
  PutAreaLong(args[0] + 4, y);
  return 1;
}

// InvalidateRect(window, rectangle, erase): the whole client area is repainted; a
// null window means every window.
int32_t InvalidateRect(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (window == 0) {
    for (uint32_t w : platform::TopLevelWindows()) platform::InvalidateWindow(w);
    return 1;
  }
  if (Valid(window) == 0) return 0;
  platform::InvalidateWindow(window);
  return 1;
}

int32_t UpdateWindow(const int32_t* args) {
  const auto window = static_cast<uint32_t>(args[0]);
  if (Valid(window) == 0) return 0;
  platform::UpdateWindow(window);
  return 1;
}

int32_t GetDlgItem(const int32_t* args) {
  return static_cast<int32_t>(platform::GetDlgItem(static_cast<uint32_t>(args[0]), static_cast<uint32_t>(args[1])));
}

int32_t CharUpperA(const int32_t* args) { return ChangeCase(args[0], true); }
int32_t CharLowerA(const int32_t* args) { return ChangeCase(args[0], false); }

}  // namespace morven::winapi
