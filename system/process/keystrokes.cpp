// Typing into windows: the keystroke string (0x4C) and the single virtual key (0xFC),
// delivered as the key messages a keyboard makes to the runtime's own windows, or
// typed on the host's keyboard into another program's window on the desktop.
#include <string>

#include "console/message_pump.h"
#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/name_match.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/user/host_desktop.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/remote_windows.h"
#include "platform/user/windows/window.h"
#include "system/process/keystroke_string.h"
#include "system/system_state.h"

namespace morven {

namespace {

constexpr uint32_t kLowWord = 0xFFFF;

// The window argument: only its low 16 bits count (they name the live window of their
// slot), and the window that has the focus counts as none.
uint32_t TargetArgument(int32_t value) {
  uint32_t w = static_cast<uint32_t>(value) & kLowWord;
  return w == (platform::GetFocus() & kLowWord) ? 0 : w;
}

// Where keys go: the runtime's own windows, or (on a desktop shared with other
// programs) another program's window through the host's keyboard.
using KeySink = void (*)(uint8_t vk, bool release, uint8_t scan, int32_t character);

void DesktopKey(uint8_t vk, bool release, uint8_t, int32_t character) {
  platform::CurrentHostDesktop()->key_event(vk, release, character);
}

// Keys for a handle that names no window (an old one, a number, another program's
// window that has gone, or any of them in a run without a desktop): typing them into
// the runtime's own focus window instead could fill the wrong form, so none are sent,
// and a note says so once.
void NoteNoWindow(uint32_t target) {
  static bool noted = false;
  if (!noted)
    platform::Diagnose(
        "keystrokes for window %u: no window of this runtime or of another program "
        "on the desktop, no keys were sent",
        target);
  noted = true;
}

// The sink for keys to the target, after making it the active window; nullptr when
// there is no such window. Target 0 is the runtime's active window, unless the
// keyboard focus is in another program's window on the desktop (a program just
// started, say): then the keys go there, as on Windows.
KeySink Activate(uint32_t target) {
  const platform::HostDesktop* desktop = platform::CurrentHostDesktop();
  if (target == 0) return desktop != nullptr && desktop->focus_elsewhere() ? DesktopKey : platform::InjectKeyEvent;
  if (platform::IsWindow(target)) {
    platform::SetActiveWindow(target);
    return platform::InjectKeyEvent;
  }
  if (platform::ActivateDesktopWindow(target)) return DesktopKey;
  NoteNoWindow(target);
  return nullptr;
}

// The window that receives the next key: the focus window; without one the first child
// of the active window when it is an enabled edit field, else the active window.
void ChooseReceivingWindow() {
  if (platform::GetFocus() != 0) return;
  uint32_t active = platform::GetActiveWindow();
  if (active == 0) return;
  uint32_t first = 0;
  platform::EnumChildWindows(active, [&](uint32_t child) {
    first = child;
    return false;
  });
  std::string cls = first != 0 ? platform::WindowClassName(first) : std::string();
  bool edit = cls.size() >= 4 && SameIgnoringCase(std::string_view(cls).substr(0, 4), "Edit") &&
              platform::IsWindowEnabled(first);
  uint32_t target = edit ? first : active;
  platform::SetActiveWindow(target);
  platform::SetFocus(target);
}

// One key with its modifiers: Alt, Shift, Ctrl down, the key down and up, the
// modifiers up again; the scan-code byte is 1 while Alt is down.
void SendStroke(KeySink key, const KeyStroke& k) {
  using namespace platform;
  uint8_t scan = 0;
  if (k.alt) {
    scan = 1;
    key(kVkMenu, false, scan, -1);
  }
  if (k.shift) key(kVkShift, false, scan, -1);
  if (k.ctrl) key(kVkControl, false, scan, -1);
  key(k.vk, false, scan, k.character);
  key(k.vk, true, scan, -1);
  if (k.alt) key(kVkMenu, true, scan, -1);
  scan = 0;
  if (k.shift) key(kVkShift, true, scan, -1);
  if (k.ctrl) key(kVkControl, true, scan, -1);
}

// Whether keys now go to an edit field of the runtime (the focus window's class name
// begins with "Edit", as the keystroke string's choice of window tests it).
bool KeysGoToEditField() {
  std::string cls = platform::GetFocus() != 0 ? platform::WindowClassName(platform::GetFocus()) : std::string();
  return cls.size() >= 4 && SameIgnoringCase(std::string_view(cls).substr(0, 4), "Edit");
}

// Key codes the desktop's keyboard lent to characters are given back at the end.
void RestoreDesktopKeyboard() {
  if (const platform::HostDesktop* desktop = platform::CurrentHostDesktop()) desktop->restore_keyboard();
}

const ShutdownStep kDesktopKeyboardAtEnd{ShutdownPhase::DestroyWindows, "desktop keyboard", RestoreDesktopKeyboard};

}  // namespace

// 0x4C: window, keystroke string; 1.
void SendKeysFunction() {
  ReadArgument(',', kKindAny);
  uint32_t target = TargetArgument(LongValue);
  ReadArgument(')', kKindString);
  std::string text(StringValue.View());
  IntegerResult(1);
  KeySink key = Activate(target);
  if (key == nullptr) return;
  for (const KeyStroke& k : ParseKeystrokes(text)) {
    for (uint32_t i = 0; i < k.repeat; ++i) {
      if (key == platform::InjectKeyEvent) ChooseReceivingWindow();  // another program chooses its own
      SendStroke(key, k);
      PumpMessages();
    }
  }
  IntegerResult(1);  // the pump may have used the registers
}

// 0xFC: window, virtual-key code; 1. Alt is pressed and released alone and marks the
// next key's scan-code byte. A key for an edit field is typed before the function
// returns, as the keystroke string types it, so a program that reads the field next
// finds the character; keys for other windows stay queued until messages are next
// let through (a program may take them one by one with command 0x44).
void SendVirtualKeyFunction() {
  ReadArgument(',', kKindAny);
  uint32_t target = TargetArgument(LongValue);
  ReadArgument(')', kKindAny);
  auto vk = static_cast<uint8_t>(IntValue);
  IntegerResult(1);
  KeySink key = Activate(target != 0 ? target : platform::GetFocus());
  if (key == nullptr) return;
  if (vk == platform::kVkMenu) KeyScanByte = 1;
  key(vk, false, KeyScanByte, -1);
  key(vk, true, KeyScanByte, -1);
  if (vk != platform::kVkMenu) KeyScanByte = 0;
  if (key != platform::InjectKeyEvent || !KeysGoToEditField()) return;
  PumpMessages();
  IntegerResult(1);  // the pump may have used the registers
}

}  // namespace morven
