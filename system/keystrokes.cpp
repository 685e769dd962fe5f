// Typing into windows: the keystroke string (0x4C) and the single virtual key (0xFC),
// delivered as the key messages a keyboard makes to the runtime's own windows.
#include <string>

#include "console/message_pump.h"
#include "core/argument_reader.h"
#include "core/registers.h"
#include "functions/function_table.h"
#include "platform/name_match.h"
#include "platform/posix/diagnostics.h"
#include "platform/user/keys.h"
#include "platform/user/user_input.h"
#include "platform/user/window.h"
#include "system/keystroke_state.h"
#include "system/keystroke_string.h"

namespace morven {

uint8_t KeyScanByte = 0;

namespace {

constexpr uint32_t kLowWord = 0xFFFF;

// The window argument: only its low 16 bits count (they name the live window of their
// slot), and the window that has the focus counts as none.
uint32_t TargetArgument(int32_t value) {
  uint32_t w = static_cast<uint32_t>(value) & kLowWord;
  return w == (platform::GetFocus() & kLowWord) ? 0 : w;
}

// Keys for a window that is not the runtime's (another program's): typing them into
// the runtime's own focus window instead could fill the wrong form, so none are sent.
// Typing into other programs' windows is not available; a note says so once.
bool ForeignTarget(uint32_t target) {
  if (target == 0 || platform::IsWindow(target)) return false;
  static bool noted = false;
  if (!noted) platform::Diagnose("keystrokes for window %u: not a window of this runtime; "
                                 "typing into other programs is not available, no keys were sent", target);
  noted = true;
  return true;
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
void SendStroke(const KeyStroke& k) {
  using namespace platform;
  uint8_t scan = 0;
  if (k.alt) {
    scan = 1;
    InjectKeyEvent(kVkMenu, false, scan);
  }
  if (k.shift) InjectKeyEvent(kVkShift, false, scan);
  if (k.ctrl) InjectKeyEvent(kVkControl, false, scan);
  InjectKeyEvent(k.vk, false, scan, k.character);
  InjectKeyEvent(k.vk, true, scan);
  if (k.alt) InjectKeyEvent(kVkMenu, true, scan);
  scan = 0;
  if (k.shift) InjectKeyEvent(kVkShift, true, scan);
  if (k.ctrl) InjectKeyEvent(kVkControl, true, scan);
}

// 0x4C: window, keystroke string; 1.
void SendKeys() {
  ReadArgument(',', kKindAny);
  uint32_t target = TargetArgument(LongValue);
  ReadArgument(')', kKindString);
  std::string text(StringValue.View());
  IntegerResult(1);
  if (ForeignTarget(target)) return;
  if (target != 0) platform::SetActiveWindow(target);
  for (const KeyStroke& k : ParseKeystrokes(text)) {
    for (uint32_t i = 0; i < k.repeat; ++i) {
      ChooseReceivingWindow();
      SendStroke(k);
      PumpMessages();
    }
  }
  IntegerResult(1);  // the pump may have used the registers
}

// 0xFC: window, virtual-key code; 1. Alt is pressed and released alone and marks the
// next key's scan-code byte.
void SendVirtualKey() {
  ReadArgument(',', kKindAny);
  uint32_t target = TargetArgument(LongValue);
  ReadArgument(')', kKindAny);
  auto vk = static_cast<uint8_t>(IntValue);
  IntegerResult(1);
  if (ForeignTarget(target)) return;
  platform::SetActiveWindow(target != 0 ? target : platform::GetFocus());
  if (vk == platform::kVkMenu) KeyScanByte = 1;
  platform::InjectKeyEvent(vk, false, KeyScanByte);
  platform::InjectKeyEvent(vk, true, KeyScanByte);
  if (vk != platform::kVkMenu) KeyScanByte = 0;
}

constexpr FunctionEntry kKeystrokeFunctions[] = {
    {0x4C, SendKeys},
    {0xFC, SendVirtualKey},
};

}  // namespace

std::span<const FunctionEntry> KeystrokeFunctions() { return kKeystrokeFunctions; }

}  // namespace morven
