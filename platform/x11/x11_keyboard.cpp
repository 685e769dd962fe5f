#include "platform/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/user/input/keys.h"
#include "platform/x11/x11_connection.h"

namespace morven::platform::x11 {
namespace {

// The X key symbols of the virtual keys that type no character.
struct NamedKey {
  uint8_t vk;
  KeySym keysym;
};
constexpr NamedKey kNamedKeys[] = {
    {kVkCancel, XK_Break},
    {kVkBack, XK_BackSpace},
    {kVkTab, XK_Tab},
    {0x0C, XK_Clear},
    {kVkReturn, XK_Return},
    {kVkPause, XK_Pause},
    {0x14, XK_Caps_Lock},
    {kVkEscape, XK_Escape},
    {kVkSpace, XK_space},
    {kVkPrior, XK_Prior},
    {kVkNext, XK_Next},
    {kVkEnd, XK_End},
    {kVkHome, XK_Home},
    {kVkLeft, XK_Left},
    {kVkUp, XK_Up},
    {kVkRight, XK_Right},
    {kVkDown, XK_Down},
    {0x2C, XK_Print},
    {kVkInsert, XK_Insert},
    {kVkDelete, XK_Delete},
    {0x2F, XK_Help},
    {0x5B, XK_Super_L},
    {0x5C, XK_Super_R},
    {0x5D, XK_Menu},
    {kVkMultiply, XK_KP_Multiply},
    {kVkAdd, XK_KP_Add},
    {0x6C, XK_KP_Separator},
    {kVkSubtract, XK_KP_Subtract},
    {kVkDecimal, XK_KP_Decimal},
    {kVkDivide, XK_KP_Divide},
    {0x90, XK_Num_Lock},
    {0x91, XK_Scroll_Lock},
};

KeySym NamedKeySym(uint8_t vk) {
  if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) return XK_KP_0 + (vk - kVkNumpad0);
  if (vk >= kVkF1 && vk <= kVkF24) return XK_F1 + (vk - kVkF1);
  for (const NamedKey& k : kNamedKeys)
    if (k.vk == vk) return k.keysym;
  return NoSymbol;
}

// Ctrl and Alt go down as they are pressed; Shift only where the key after it needs it
// (the X keyboard map decides that for characters).
enum class Modifier { Plain, Shift, Control, Alt };

Modifier ModifierOf(uint8_t vk) {
  switch (vk) {
    case kVkShift:
    case 0xA0:
    case 0xA1: return Modifier::Shift;
    case kVkControl:
    case 0xA2:
    case 0xA3: return Modifier::Control;
    case kVkMenu:
    case 0xA4:
    case 0xA5: return Modifier::Alt;
    default: return Modifier::Plain;
  }
}

// The key symbol of a Windows-1252 character: Latin-1 symbols are their code points,
// all others the Unicode symbol range.
KeySym CharKeySym(uint8_t ch) {
  char32_t u = Cp1252ToUnicode(ch);
  return u < 0x100 ? static_cast<KeySym>(u) : static_cast<KeySym>(0x01000000 | u);
}

struct KeyboardState {
  bool shift_wanted = false;           // the program holds Shift
  bool shift_down = false;             // Shift is down on the X server
  std::array<KeyCode, 256> pressed{};  // the code each virtual key went down as, 0 when up
} g_keys;

void Press(Display* d, KeySym keysym, bool release) {
  KeyCode code = XKeysymToKeycode(d, keysym);
  if (code != 0) XTestFakeKeyEvent(d, code, release ? False : True, CurrentTime);
}

void SetShift(Display* d, bool down) {
  if (g_keys.shift_down == down) return;
  Press(d, XK_Shift_L, !down);
  g_keys.shift_down = down;
}

// Key codes lent to characters the map lacks, oldest first. They stay lent until the
// run ends: the program receiving a key looks its symbol up only when it comes to the
// key, so taking the symbol back at once could leave it a key without one.
std::vector<std::pair<KeyCode, KeySym>> g_lent;

// How long the other programs get to fetch a changed key before the next change. Xlib
// forgets a keyboard map change announced while it is still fetching an earlier one, so
// two lends in quick succession can leave the receiver with a key it reads as no symbol
// (the character is lost); measured under load, 9 of 72 runs lost one without the pause.
constexpr auto kMapSettleTime = std::chrono::milliseconds(50);

void LendKeyCode(Display* d, KeyCode code, KeySym keysym) {
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(d, code, 2, both, 1);
  XSync(d, False);
  std::this_thread::sleep_for(kMapSettleTime);
}

// A key code without symbols, 0 when none is free.
KeyCode FreeKeyCode(Display* d) {
  int low = 0, high = 0, per = 0;
  XDisplayKeycodes(d, &low, &high);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &per);
  if (map == nullptr) return 0;
  KeyCode found = 0;
  for (int code = high; code >= low && found == 0; --code) {
    bool empty = true;
    for (int i = 0; i < per; ++i) empty = empty && map[(code - low) * per + i] == NoSymbol;
    if (empty) found = static_cast<KeyCode>(code);
  }
  XFree(map);
  return found;
}

// The key code lent to the symbol: the one it has, else a free one, else the one lent
// longest ago; 0 when the map has no room at all.
KeyCode LentKeyCode(Display* d, KeySym keysym) {
  for (const auto& [code, lent] : g_lent)
    if (lent == keysym) return code;
  KeyCode code = FreeKeyCode(d);
  if (code == 0 && !g_lent.empty()) {
    code = g_lent.front().first;
    g_lent.erase(g_lent.begin());
  }
  if (code == 0) return 0;
  LendKeyCode(d, code, keysym);
  g_lent.emplace_back(code, keysym);
  return code;
}

// How a character is typed: its key code and whether Shift is part of it.
KeyCode CharacterKey(Display* d, KeySym keysym, bool& shift) {
  shift = false;
  if (KeyCode code = XKeysymToKeycode(d, keysym); code != 0) {
    for (int level = 0; level < 2; ++level) {
      if (XkbKeycodeToKeysym(d, code, 0, level) == keysym) {
        shift = level == 1;
        return code;
      }
    }
  }
  return LentKeyCode(d, keysym);
}

void PressKey(Display* d, uint8_t vk, int32_t character) {
  int ch = vk == kVkPacket ? character : CharForKey(vk, g_keys.shift_wanted, false);
  bool shift = g_keys.shift_wanted;
  KeyCode code = 0;
  if (ch >= 0x20 && ch != 0x7F) code = CharacterKey(d, CharKeySym(static_cast<uint8_t>(ch)), shift);
  else if (KeySym keysym = NamedKeySym(vk); keysym != NoSymbol) code = XKeysymToKeycode(d, keysym);
  if (code == 0) return;  // a key this X server cannot type
  SetShift(d, shift);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  g_keys.pressed[vk] = code;
}

void ReleaseKey(Display* d, uint8_t vk) {
  KeyCode& code = g_keys.pressed[vk];
  if (code == 0) return;
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  code = 0;
  SetShift(d, g_keys.shift_wanted);  // a Shift only the character needed goes up with it
}

bool HasXTest(Display* d) {
  static std::optional<bool> present;
  if (!present) {
    int event = 0, error = 0, major = 0, minor = 0;
    present = XTestQueryExtension(d, &event, &error, &major, &minor) != 0;
    if (!*present) Diagnose("the X server has no XTEST extension: keys for other programs cannot be sent");
  }
  return *present;
}

}  // namespace

void KeyEvent(uint8_t vk, bool release, int32_t character) {
  Display* d = Connection();
  if (d == nullptr || !HasXTest(d)) return;
  ErrorTrap trap(d);
  switch (ModifierOf(vk)) {
    case Modifier::Shift:
      g_keys.shift_wanted = !release;
      if (release) SetShift(d, false);
      break;
    case Modifier::Control: Press(d, XK_Control_L, release); break;
    case Modifier::Alt: Press(d, XK_Alt_L, release); break;
    case Modifier::Plain:
      if (release) ReleaseKey(d, vk);
      else PressKey(d, vk, character);
      break;
  }
  XSync(d, False);
}

}  // namespace morven::platform::x11

namespace morven::platform::x11 {

void RestoreKeyboard() {
  if (g_lent.empty()) return;  // (asking for the connection would start the toolkit)
  Display* d = Connection();
  if (d == nullptr) return;
  ErrorTrap trap(d);
  for (const auto& lent : g_lent) LendKeyCode(d, lent.first, NoSymbol);
  g_lent.clear();
}

}  // namespace morven::platform::x11
