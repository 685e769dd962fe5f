/*
 * Implements the shared text helpers: a search that skips quoted text and anything inside
 * parentheses or brackets, an all-occurrence replace whose result is cut at 255 bytes, trimming of
 * bytes below 0x21, and upper-casing through the platform's Cp1252Upper.
 */
#include "core/values/text_ops.h"

#include "platform/codepage.h"

namespace morven {

// For example, FindTopLevel(',', "A(1,2),B") passes the comma at index 3 because parens is 1
// there, and returns 7 for the comma at index 6.
size_t FindTopLevel(char ch, std::string_view text) {
  int parens = 0;
  int brackets = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The match test comes before the character's own effect on the counters.
    if (parens == 0 && brackets == 0 && c == ch) return i + 1;
    switch (c) {
      case '"': {
        size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) return 0;  // unterminated: no match
        // Jumping to the closing quote lets the loop's ++i step past it, so nothing between the
        // quotes is matched or counted.
        i = close;
        break;
      }
      case '(':
      case '@': ++parens; break;
      // A stray ")" drives parens below zero, and then nothing matches until a later "(" brings it
      // back to zero.
      case ')': --parens; break;
      case '[': ++brackets; break;
      case ']': --brackets; break;
      default: break;
    }
  }
  return 0;
}

ShortString ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  ShortString out;
  // An empty pattern would match at every position, so the text is returned as it is, cut at 255
  // bytes.
  if (pattern.empty()) {
    out.Assign(text);
    return out;
  }
  size_t from = 0;
  for (;;) {
    size_t at = text.find(pattern, from);
    if (at == std::string_view::npos) break;
    out.Append(text.substr(from, at - from));
    out.Append(replacement);
    // Searching resumes after the match, so text a replacement inserts is never matched again:
    // replacing "a" with "aa" in "aa" gives "aaaa".
    from = at + pattern.size();
  }
  out.Append(text.substr(from));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<uint8_t>(text[begin]) < 0x21) ++begin;
  while (end > begin && static_cast<uint8_t>(text[end - 1]) < 0x21) --end;
  return text.substr(begin, end - begin);
}

char UpperChar(char c) { return platform::Cp1252Upper(c); }

void UpperText(ShortString& text) {
  for (size_t i = 0; i < text.length; ++i) text.bytes[i] = UpperChar(text.bytes[i]);
}

}  // namespace morven
