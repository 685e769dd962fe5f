/*
 * Keeps the keyboard state and turns key strokes and synthesized key events into posted key
 * messages. NoteKeyDown and NoteKeyUp fill two 256-entry tables indexed by virtual key;
 * TakeKeyPress and IsKeyDown read them. Each message goes to the focused window, or the main
 * window when nothing has focus. WaitForUser hands the program's idle turn to whichever user
 * driver is current, and a counter numbers the program's waits.
 */
#include "platform/user/input/user_input.h"

#include <array>

#include "platform/user/input/keys.h"
#include "platform/user/input/user_driver.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

// Set by every key-down and cleared only when TakeKeyPress reads it, so three presses between two
// questions still answer true once.
std::array<bool, 256> g_pressed{};
std::array<bool, 256> g_down{};

// The program's current wait (BeginProgramWait counts them).
uint64_t g_program_wait = 0;

constexpr int32_t kKeyDownParam = 1;
constexpr int32_t kKeyUpParam = static_cast<int32_t>(0xC0000001u);
// ORed into lParam only while Alt counts as held.
constexpr int32_t kAltDown = 0x20000000;

// Can return 0 when nothing has focus and there is no main window.
uint32_t KeyboardWindow() {
  uint32_t focus = GetFocus();
  return focus != 0 ? focus : MainHostWindow();
}

}  // namespace

void WaitForUser() { CurrentUserDriver().act_while_program_waits(); }

void BeginProgramWait() { ++g_program_wait; }

uint64_t CurrentProgramWait() { return g_program_wait; }

void PostKeyStroke(uint8_t vk, int character, bool alt) {
  uint32_t window = KeyboardWindow();
  bool system = alt || IsSystemKey(vk);
  int32_t extra = alt ? kAltDown : 0;
  NoteKeyDown(vk);
  // The key-up carries no character (the default -1), so TranslateMessage makes nothing of it.
  PostMessage(Message{window, system ? kWmSysKeyDown : kWmKeyDown, vk, kKeyDownParam | extra, character});
  PostMessage(Message{window, system ? kWmSysKeyUp : kWmKeyUp, vk, kKeyUpParam | extra});
}

void CloseMainWindowAsUser() {
  if (uint32_t window = MainHostWindow(); window != 0) PostMessage(Message{window, kWmSysCommand, kScClose, 0});
  else PostQuitMessage();
}

bool TakeKeyPress(uint8_t vk) {
  bool pressed = g_pressed[vk];
  g_pressed[vk] = false;
  return pressed;
}

void NoteKeyDown(uint8_t vk) {
  g_pressed[vk] = true;
  g_down[vk] = true;
}

void NoteKeyUp(uint8_t vk) { g_down[vk] = false; }

bool IsKeyDown(uint8_t vk) { return g_down[vk]; }

void InjectKeyEvent(uint8_t vk, bool release, uint8_t scan, int32_t character) {
  // Keys with Alt (and Alt itself) are system keys unless Ctrl is held too; lParam's
  // context bit says whether Alt is down, which it no longer is when it goes up.
  bool system = (g_down[kVkMenu] || vk == kVkMenu) && !g_down[kVkControl];
  // Example: Alt released with Ctrl up gives system true but alt false, so a WM_SYSKEYUP without
  // the Alt bit.
  bool alt = vk == kVkMenu ? !release : g_down[kVkMenu];
  uint32_t number = release ? (system ? kWmSysKeyUp : kWmKeyUp) : (system ? kWmSysKeyDown : kWmKeyDown);
  int32_t lparam = (release ? kKeyUpParam : kKeyDownParam) | (static_cast<int32_t>(scan) << 16) | (alt ? kAltDown : 0);
  // Only a key-down without a given character gets one from the key table; kVkPacket keeps what
  // the caller passed.
  if (!release && character < 0 && vk != kVkPacket) character = CharForKey(vk, g_down[kVkShift], g_down[kVkControl]);
  if (release) NoteKeyUp(vk);
  else NoteKeyDown(vk);
  PostMessage(Message{KeyboardWindow(), number, vk, lparam, release ? -1 : character});
}

}  // namespace morven::platform
