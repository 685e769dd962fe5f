/*
 * Table-driven unit tests for the byte-string helpers: single-byte case mapping, repetition, blank
 * padding, field splitting, substring editing, searching, byte comparison, and the string-key
 * table and how it is applied. Each test walks an array of cases and checks every entry. The
 * inputs are streamed into each failure message so that a failing row can be identified. Results
 * are compared through ShortString's length and bytes, or through Bytes, which turns a view into
 * an owning string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/values/text_ops.h"
#include "functions/text/string_functions.h"
#include "functions/text/string_key.h"

namespace morven {
namespace {

// Copying into a std::string lets EXPECT_EQ compare contents and print them on failure.
std::string Bytes(std::string_view s) { return std::string(s); }

// Case mapping works on single bytes with no locale. The table mixes letters that map with
// neighbouring bytes that must stay as they are.
TEST(CaseMapping, LowerAndUpperCoverTheAnsiLettersOnly) {
  // byte is the input; lower and upper are the expected results, held unsigned so that high bytes
  // compare without sign extension.
  struct Case {
    uint8_t byte;
    uint8_t lower;
    uint8_t upper;
  } cases[] = {
      {'A', 'a', 'A'},    {'Z', 'z', 'Z'},    {'a', 'a', 'A'},    {'@', '@', '@'},    {'[', '[', '['},
      {0xC0, 0xE0, 0xC0}, {0xC4, 0xE4, 0xC4}, {0xD6, 0xF6, 0xD6}, {0xDC, 0xFC, 0xDC}, {0xDE, 0xFE, 0xDE},
      {0xE4, 0xE4, 0xC4}, {0xFE, 0xFE, 0xDE}, {0xD7, 0xD7, 0xD7},  // multiplication sign
      {0xF7, 0xF7, 0xF7},                                          // division sign
      {0xDF, 0xDF, 0xDF},                                          // sharp s
      {0xFF, 0xFF, 0xFF},                                          // y with diaeresis: its capital is not in the range
      {0x8A, 0x8A, 0x8A}, {0x9A, 0x9A, 0x9A},                      // S and s with caron stay: no locale rules
  };
  for (const Case& c : cases) {
    // The functions take and return char, so the results are cast back to uint8_t. That keeps
    // bytes above 0x7F positive in the comparison and in the message.
    EXPECT_EQ(static_cast<uint8_t>(LowerChar(static_cast<char>(c.byte))), c.lower) << int(c.byte);
    EXPECT_EQ(static_cast<uint8_t>(UpperChar(static_cast<char>(c.byte))), c.upper) << int(c.byte);
  }
  // Exactly the letters that change one way change back the other way.
  for (int b = 0; b < 256; ++b) {
    // Round trip: a byte that LowerChar changes must come back under UpperChar, so 'A' lowers to
    // 'a', which must upper to 'A'. Bytes left unchanged, such as '@', are not checked here.
    char c = static_cast<char>(b);
    if (LowerChar(c) != c) {
      EXPECT_EQ(UpperChar(LowerChar(c)), c) << b;
    }
    if (UpperChar(c) != c) {
      EXPECT_EQ(LowerChar(UpperChar(c)), c) << b;
    }
  }
  // The literal is split because \xDF followed directly by 'E' would be read as one longer hex
  // escape. The expected string below is split for the same reason.
  ShortString text(
      std::string("Gr\xD6\xDF"
                  "E 1"));
  // LowerText maps the whole ShortString in place; the digit and the blank pass through, and \xDF
  // stays unchanged, as the table above requires.
  LowerText(text);
  EXPECT_EQ(text.Str(),
            "gr\xF6\xDF"
            "e 1");
}

// RepeatText appends whole copies only while the total stays at most 254 bytes. 127 x 2 = 254
// fits; 128 x 2 = 256 keeps one copy of 128; "abc" x INT_MAX stops at 84 copies = 252. A count of
// zero or less, or an empty source, gives an empty result.
TEST(RepeatText, SkipsCopiesThatWouldReach255) {
  struct Case {
    std::string s;
    int32_t n;
    size_t length;
  } cases[] = {
      {std::string(100, 'x'), 3, 200},
      {"a", 1000, 254},
      {std::string(127, 'x'), 2, 254},
      {std::string(128, 'x'), 2, 128},
      {std::string(255, 'x'), 1, 0},
      {"ab", 0, 0},
      {"ab", -4, 0},
      {"", INT_MAX, 0},
      {"abc", INT_MAX, 252},
  };
  for (const Case& c : cases) {
    ShortString r = RepeatText(c.s, c.n);
    EXPECT_EQ(r.length, c.length) << c.s.size() << " x " << c.n;
    // The content check cycles through the source with i % size. It only runs when length is
    // nonzero, so the empty-source case never takes a remainder by zero.
    for (size_t i = 0; i < r.length; ++i) ASSERT_EQ(r.bytes[i], c.s[i % c.s.size()]);
  }
}

// Blanks clamps its count to 0..254: 300 and INT_MAX give 254 blanks, and a negative count gives
// none.
TEST(Blanks, AtMost254) {
  struct Case {
    int32_t n;
    size_t length;
  } cases[] = {{3, 3}, {254, 254}, {300, 254}, {INT_MAX, 254}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    ShortString r = Blanks(c.n);
    EXPECT_EQ(r.Str(), std::string(c.length, ' ')) << c.n;
  }
}

// Fields are numbered from 1. A missing field, an empty field between two separators, and a
// leading or trailing empty field all give "". With an empty separator the whole text is field 1
// and there is no field 2. Separators match whole, so in "a-b--c" the lone '-' belongs to field 1.
TEST(FieldOf, SplitsAtTheSeparator) {
  struct Case {
    std::string s;
    int32_t n;
    std::string separator;
    std::string field;
  } cases[] = {
      {"a,b,c", 1, ",", "a"},   {"a,b,c", 3, ",", "c"}, {"a,b,c", 4, ",", ""}, {"a,,b", 2, ",", ""},
      {"a,,b", 3, ",", "b"},    {"abc", 1, ";", "abc"}, {"abc", 2, ";", ""},   {"a--b--c", 2, "--", "b"},
      {"a-b--c", 2, "--", "c"}, {"abc", 1, "", "abc"},  {"abc", 2, "", ""},    {"a,b", INT_MAX, ",", ""},
      {",a", 1, ",", ""},       {"a,", 2, ",", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(FieldOf(c.s, c.n, c.separator)), c.field) << c.s << " " << c.n;
}

// Positions are 1-based. MiddleOf takes count bytes clipped at the end, so ("abc", 2, 99) gives
// "bc". A position past the end, or a count of zero or less, gives "", and DeleteFrom then leaves
// the text whole.
TEST(Substrings, MiddleDeleteInsert) {
  struct Middle {
    std::string s;
    int32_t position, count;
    std::string result;
  } middles[] = {
      {"abcdef", 3, 2, "cd"}, {"abc", 5, 1, ""},  {"abc", 2, 0, ""}, {"abc", 2, -1, ""},
      {"abc", 2, 99, "bc"},   {"abc", 3, 1, "c"}, {"abc", 4, 1, ""}, {"abc", INT_MAX, INT_MAX, ""},
  };
  for (const Middle& c : middles)
    EXPECT_EQ(Bytes(MiddleOf(c.s, c.position, c.count)), c.result) << c.s << " " << c.position << " " << c.count;

  struct Delete {
    std::string s;
    int32_t position, count;
    std::string result;
  } deletes[] = {
      {"abcdef", 2, 3, "aef"}, {"abc", 5, 1, "abc"},  {"abc", 2, 99, "a"},
      {"abc", 1, 0, "abc"},    {"abc", 1, -3, "abc"}, {"abc", 3, INT_MAX, "ab"},
  };
  for (const Delete& c : deletes)
    EXPECT_EQ(DeleteFrom(c.s, c.position, c.count).Str(), c.result) << c.s << " " << c.position << " " << c.count;

  // InsertInto takes the text to insert first and the target second; a position past the end
  // appends.
  struct Insert {
    std::string s, t;
    int32_t position;
    std::string result;
  } inserts[] = {
      {"X", "abc", 2, "aXbc"}, {"X", "abc", 9, "abcX"}, {"X", "abc", 1, "Xabc"},
      {"X", "abc", 4, "abcX"}, {"X", "", 1, "X"},       {"", "abc", 2, "abc"},
  };
  for (const Insert& c : inserts) EXPECT_EQ(InsertInto(c.s, c.t, c.position).Str(), c.result) << c.position;
  // The result is cut to 255 bytes. Inserting 200 x's at position 50 of 100 y's would make 300
  // bytes, so the result keeps 49 y's, then all 200 x's, then 6 of the remaining 51 y's.
  ShortString cut = InsertInto(std::string(200, 'x'), std::string(100, 'y'), 50);
  EXPECT_EQ(cut.Str(), std::string(49, 'y') + std::string(200, 'x') + std::string(6, 'y'));
}

// The needle comes first; the result is the 1-based position of the first match, or 0 when there
// is no match or the needle is empty.
TEST(PositionOf, SearchedTextComesSecond) {
  struct Case {
    std::string needle, text;
    int32_t position;
  } cases[] = {{"b", "abc", 2},  {"", "abc", 0},     {"d", "abc", 0},
               {"abc", "ab", 0}, {"c", "abcabc", 3}, {"bc", "abcabc", 2}};
  for (const Case& c : cases) EXPECT_EQ(PositionOf(c.needle, c.text), c.position) << c.needle << " in " << c.text;
}

// Bytes compare as unsigned values, so 'a' (0x61) sorts after 'B' (0x42) and \xE4 after 'z'
// (0x7A), and a proper prefix sorts first. Only the sign of the result is checked.
TEST(CompareBytes, UnsignedBytesAndPrefixesFirst) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "abd", -1}, {"ab", "abc", -1}, {"a", "B", 1}, {"abc", "abc", 0},
      {"\xE4", "z", 1},   {"", "a", -1},     {"", "", 0},   {"a\x01", "a", 1},
  };
  for (const Case& c : cases) {
    int r = CompareBytes(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// The table always fills all 255 bytes by cycling through the key's bytes, and an empty key gives
// an empty table.
TEST(StringKey, TableKeepsTheTwoLowBitsInTheHighPositions) {
  EXPECT_TRUE(StringKeyTable("").Empty());
  ShortString table = StringKeyTable("ABCD");  // 65, 66, 67, 68: low bits 1, 2, 3, 0
  ASSERT_EQ(table.length, 255);
  const uint8_t expected[4] = {0x40, 0x80, 0xC0, 0x00};
  for (size_t i = 0; i < table.length; ++i) ASSERT_EQ(static_cast<uint8_t>(table.bytes[i]), expected[i % 4]) << i;
}

TEST(StringKey, ChangesTheHighBitsWithTheTableFromItsEnd) {
  // The table of "A" is 0x40 throughout, so each byte's bit 6 changes: 0x41 becomes 0x01 and 0x01
  // becomes 0x41.
  ShortString one_a(std::string("\x41\x01"));
  ApplyStringKey(one_a, StringKeyTable("A"));
  EXPECT_EQ(one_a.Str(), "\x01\x41");

  // "ADD": table bytes 0x40 at indexes divisible by 3, else 0. The first text byte
  // meets index 254, the third index 252.
  ShortString text("AAA");
  ApplyStringKey(text, StringKeyTable("ADD"));
  EXPECT_EQ(text.Str(), "AA\x01");

  // An empty table leaves the text unchanged.
  ShortString unchanged("AAA");
  ApplyStringKey(unchanged, ShortString());
  EXPECT_EQ(unchanged.Str(), "AAA");

  std::string all;
  // Bytes i*7+3, reduced modulo 256 by the char conversion, fill the full 255-byte capacity with
  // varied values.
  for (int i = 0; i < 255; ++i) all += static_cast<char>(i * 7 + 3);
  ShortString round(all);
  const ShortString key = StringKeyTable("Geheim!");
  ApplyStringKey(round, key);
  EXPECT_NE(round.Str(), all);
  // Only the two high bits may change; the low six bits of every byte must match the original.
  for (size_t i = 0; i < round.length; ++i) ASSERT_EQ(round.bytes[i] & 0x3F, all[i] & 0x3F) << i;
  // Applying the same table a second time restores the text exactly.
  ApplyStringKey(round, key);
  EXPECT_EQ(round.Str(), all);
}

}  // namespace
}  // namespace morven
