#include "system/process/keystroke_string.h"

#include <optional>

#include "platform/name_match.h"
#include "platform/user/input/keys.h"

namespace morven {
namespace {

struct KeyName {
  std::string_view name;
  uint8_t vk;
};

constexpr KeyName kKeyNames[] = {
    {"BS", 8},      {"BACKSPACE", 8}, {"BKSP", 8},         {"BREAK", 19}, {"CAPSLOCK", 20},
    {"CLEAR", 12},  {"DEL", 46},      {"DELETE", 46},      {"DOWN", 40},  {"END", 35},
    {"ENTER", 13},  {"ESC", 27},      {"ESCAPE", 27},      {"HELP", 47},  {"HOME", 36},
    {"INSERT", 45}, {"LEFT", 37},     {"NUMLOCK", 144},    {"PGDN", 34},  {"PGUP", 33},
    {"PRTSC", 44},  {"RIGHT", 39},    {"SCROLLLOCK", 145}, {"TAB", 9},    {"UP", 38},
};

constexpr uint8_t kTildeKey = 19;
constexpr uint8_t kF1 = 112;

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The key that types a character, with the Shift that VkKeyScanA's shift state asks
// for. Its Ctrl state (control characters) sets nothing, as the original did.
KeyStroke CharacterKey(uint8_t ch, const Modifiers& held) {
  platform::KeyOfChar key = platform::KeyForChar(ch);
  KeyStroke k{key.vk, held.shift || key.shift, held.ctrl, held.alt};
  if (key.vk == platform::kVkPacket) k.character = ch;
  return k;
}

// "n" of "{NAME n}": a decimal count, 1 when it is not one.
uint32_t RepeatCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return text.empty() ? 1 : kMaxKeyRepeat;
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n < kMaxKeyRepeat ? n : kMaxKeyRepeat;
}

// The key of a brace's contents: a key name, else its first character.
KeyStroke BraceKey(std::string_view inside, const Modifiers& held) {
  size_t blank = inside.find(' ');
  std::string_view name = inside.substr(0, blank);
  uint32_t repeat = blank == std::string_view::npos ? 1 : RepeatCount(inside.substr(blank + 1));
  KeyStroke k;
  if (uint8_t vk = KeyNameCode(name); vk != 0) k = KeyStroke{vk, held.shift, held.ctrl, held.alt};
  else k = CharacterKey(static_cast<uint8_t>(inside.front()), held);
  k.repeat = repeat;
  return k;
}

}  // namespace

uint8_t KeyNameCode(std::string_view name) {
  for (const KeyName& k : kKeyNames)
    if (SameIgnoringCase(k.name, name)) return k.vk;
  if (name.size() >= 2 && name.size() <= 3 && AsciiUpper(name[0]) == 'F') {
    uint32_t n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    if (n >= 1 && n <= 24) return static_cast<uint8_t>(kF1 + n - 1);
  }
  return 0;
}

std::vector<KeyStroke> ParseKeystrokes(std::string_view text) {
  std::vector<KeyStroke> keys;
  Modifiers held;
  bool group = false;
  auto sent = [&](KeyStroke k) {
    keys.push_back(k);
    if (!group) held = Modifiers{};
  };
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '+' || c == '^' || c == '%') {
      (c == '+' ? held.shift : c == '^' ? held.ctrl : held.alt) = true;
      ++i;
      if (i < text.size() && text[i] == '(') {
        group = true;
        ++i;
      }
      continue;
    }
    if (c == ')' && group) {
      group = false;
      held = Modifiers{};
      ++i;
      continue;
    }
    if (c == '{') {
      // The contents run to the next "}" after the first character, so "{}}" is "}".
      size_t close = i + 2 <= text.size() ? text.find('}', i + 2) : std::string_view::npos;
      if (close == std::string_view::npos) break;
      sent(BraceKey(text.substr(i + 1, close - i - 1), held));
      i = close + 1;
      continue;
    }
    if (c == '~') sent(KeyStroke{kTildeKey, held.shift, held.ctrl, held.alt});
    else sent(CharacterKey(static_cast<uint8_t>(c), held));
    ++i;
  }
  return keys;
}

}  // namespace morven
