// The keystroke-string syntax.
#include <gtest/gtest.h>

#include "system/process/keystroke_string.h"

namespace morven {
namespace {

KeyStroke K(uint8_t vk, const char* mods = "", uint32_t repeat = 1, int32_t character = -1) {
  KeyStroke k{vk};
  for (const char* m = mods; *m; ++m) {
    if (*m == 's') k.shift = true;
    if (*m == 'c') k.ctrl = true;
    if (*m == 'a') k.alt = true;
  }
  k.repeat = repeat;
  k.character = character;
  return k;
}

TEST(Keystrokes, ParserTable) {
  struct Case {
    const char* text;
    std::vector<KeyStroke> keys;
  };
  const Case cases[] = {
      {"", {}},
      {"ab", {K('A'), K('B')}},
      {"Ab1", {K('A', "s"), K('B'), K('1')}},
      {"+a", {K('A', "s")}},
      {"+ab", {K('A', "s"), K('B')}},  // the flag holds for one key
      {"^(ab)c", {K('A', "c"), K('B', "c"), K('C')}},
      {"%+(x)", {K('X', "as")}},
      {"^%{DEL}", {K(46, "ca")}},
      {"{ENTER 3}", {K(13, "", 3)}},
      {"{enter}", {K(13)}},
      {"{Tab}{bksp}{BREAK}{prtsc}{ScrollLock}", {K(9), K(8), K(19), K(44), K(145)}},
      {"{F1}{f12}{F24}", {K(112), K(123), K(135)}},
      {"{F25}", {K('F', "s")}},  // no name: its first character
      {"{x}", {K('X')}},
      {"{xyz 2}", {K('X', "", 2)}},
      {"{}}", {K(0xDD, "s")}},  // "}" is Shift and the "]" key
      {"{{}", {K(0xDB, "s")}},
      {"{+}{^}{%}{~}{(}", {K(0xBB, "s"), K('6', "s"), K('5', "s"), K(0xC0, "s"), K('9', "s")}},
      {"~", {K(19)}},  // not Enter
      {"+~", {K(19, "s")}},
      {"{a 0}", {K('A', "", 0)}},
      {"{a x}", {K('A')}},  // a count that is no number counts 1
      {"{a 12x}", {K('A')}},
      {"{a 99999999}", {K('A', "", kMaxKeyRepeat)}},
      {"ab{ENTER", {K('A'), K('B')}},  // an unclosed brace ends the string
      {"a{", {K('A')}},
      {"{}", {}},
      {"a)b(", {K('A'), K('0', "s"), K('B'), K('9', "s")}},
      {"\r\t", {K(13), K(9)}},
      {"a\xFC", {K('A'), K(0xE7, "", 1, 0xFC)}},  // no key on a US keyboard: the character itself
      {"\x01", {K('A')}},                         // Ctrl state of a control character sets nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<KeyStroke> got = ParseKeystrokes(c.text);
    ASSERT_EQ(got.size(), c.keys.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].vk, c.keys[i].vk);
      EXPECT_EQ(got[i].shift, c.keys[i].shift);
      EXPECT_EQ(got[i].ctrl, c.keys[i].ctrl);
      EXPECT_EQ(got[i].alt, c.keys[i].alt);
      EXPECT_EQ(got[i].repeat, c.keys[i].repeat);
      EXPECT_EQ(got[i].character, c.keys[i].character);
    }
  }
}

}  // namespace
}  // namespace morven
