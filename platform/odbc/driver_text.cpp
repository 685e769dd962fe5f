#include "platform/odbc/driver_text.h"

#include <cstdint>

#include "platform/codepage.h"

namespace morven::platform::odbc {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The length of a UTF-8 sequence from its first byte (1 for stray bytes, which then
// count as one bad character).
size_t SequenceLength(uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The text without a sequence that the end cuts short.
std::string_view WithoutCutSequence(std::string_view text) {
  size_t back = 0;
  while (back < 3 && back < text.size() && (static_cast<uint8_t>(text[text.size() - 1 - back]) & 0xC0) == 0x80) ++back;
  if (back == text.size()) return text;
  size_t lead_pos = text.size() - 1 - back;
  if (SequenceLength(static_cast<uint8_t>(text[lead_pos])) > back + 1) return text.substr(0, lead_pos);
  return text;
}

}  // namespace

std::string ToDriverText(std::string_view program_text) { return Cp1252ToUtf8(program_text); }

std::string FromDriverText(std::string_view driver_text, size_t max_chars) {
  driver_text = WithoutCutSequence(driver_text);
  // Most values are plain ASCII, which both encodings share: copied as they are.
  size_t ascii = 0;
  while (ascii < driver_text.size() && ascii < max_chars && static_cast<uint8_t>(driver_text[ascii]) < 0x80) ++ascii;
  std::string out(driver_text.substr(0, ascii));
  size_t pos = ascii;
  while (pos < driver_text.size() && out.size() < max_chars) {
    char32_t cp = DecodeUtf8(driver_text, pos);
    int byte = cp == kInvalid ? -1 : UnicodeToCp1252(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace morven::platform::odbc
