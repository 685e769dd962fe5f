#pragma once
// The keystroke-string syntax of the key-sending function: "+", "^" and "%" hold
// Shift, Ctrl and Alt for the next key, or for a group in parentheses; "{NAME}" and
// "{NAME n}" name a key (and repeat it); "{}}" is the character "}"; "~" is virtual key
// 19; every other character is the key that types it on a US keyboard. Parsing is pure;
// keystrokes.cpp sends what it yields.
#include <cstdint>
#include <string_view>
#include <vector>

namespace morven {

struct KeyStroke {
  uint8_t vk = 0;
  bool shift = false, ctrl = false, alt = false;
  int32_t character = -1;  // for a character without a key of its own (vk kVkPacket): the character
  uint32_t repeat = 1;     // how often the key (with its modifiers) is sent
  bool operator==(const KeyStroke&) const = default;
};

// A repeat count in braces is at most this; a larger one counts as this many.
constexpr uint32_t kMaxKeyRepeat = 1000;

// The keys of a keystroke string (Windows-1252), in order. A "{" without its "}" ends
// the string there; a repeat count that is not a decimal number counts 1.
std::vector<KeyStroke> ParseKeystrokes(std::string_view text);

// The virtual-key code of a key name ("ENTER", "F12", ...), compared without regard to
// case; 0 when it is no name.
uint8_t KeyNameCode(std::string_view name);

}  // namespace morven
