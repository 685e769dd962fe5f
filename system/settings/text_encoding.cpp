/*
 * Converts file bytes to Windows-1252 text and back again. DecodeFileText first looks for a
 * leading byte order mark. Without one, it takes the bytes as UTF-8 only if they are valid UTF-8
 * and hold a non-ASCII character; otherwise it keeps them unchanged. It reports which encoding it
 * chose, so EncodeFileText can write the text back in that same encoding, with the same mark.
 */
#include "system/settings/text_encoding.h"

#include <cstdint>

#include "platform/codepage.h"

namespace morven {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// A negative result means the code page has no such character, and it is written as '?'.
void AppendCp1252(std::string& out, char32_t code_point) {
  int byte = platform::UnicodeToCp1252(code_point);
  out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
}

std::string FromUtf8(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) AppendCp1252(out, platform::DecodeUtf8(text, pos));
  return out;
}

std::string FromUtf16Le(std::string_view text) {
  std::string out;
  // The loop takes only whole two-byte units, so an odd trailing byte is dropped.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    char32_t unit = static_cast<uint8_t>(text[i]) | (static_cast<uint8_t>(text[i + 1]) << 8);
    // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < text.size()) {
      char32_t low = static_cast<uint8_t>(text[i + 2]) | (static_cast<uint8_t>(text[i + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendCp1252(out, unit);
  }
  return out;
}

// Valid UTF-8 with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyond = false;
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<uint8_t>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    // DecodeUtf8 moves pos past the whole sequence. One malformed sequence rules out UTF-8, and
    // the file is then read as Windows-1252.
    if (platform::DecodeUtf8(text, pos) == platform::kBadUtf8) return false;
    beyond = true;
  }
  return beyond;
}

}  // namespace

std::string DecodeFileText(std::string_view raw, TextEncoding& encoding) {
  if (raw.starts_with(kUtf8Mark)) {
    encoding = TextEncoding::Utf8WithMark;
    return FromUtf8(raw.substr(kUtf8Mark.size()));
  }
  if (raw.starts_with(kUtf16LeMark)) {
    encoding = TextEncoding::Utf16LeWithMark;
    return FromUtf16Le(raw.substr(kUtf16LeMark.size()));
  }
  // Pure ASCII falls through to Cp1252, where the bytes are kept as they are; the result would be
  // the same either way.
  if (IsUtf8BeyondAscii(raw)) {
    encoding = TextEncoding::Utf8;
    return FromUtf8(raw);
  }
  encoding = TextEncoding::Cp1252;
  return std::string(raw);
}

std::string EncodeFileText(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp1252: return std::string(text);
    case TextEncoding::Utf8: return platform::Cp1252ToUtf8(text);
    case TextEncoding::Utf8WithMark: return std::string(kUtf8Mark) + platform::Cp1252ToUtf8(text);
    case TextEncoding::Utf16LeWithMark: {
      std::string out(kUtf16LeMark);
      // Each byte becomes one little-endian unit holding the low 16 bits of its code point. Every
      // Windows-1252 character lies below 0x10000, so no surrogates are needed.
      for (char c : text) {
        char32_t cp = platform::Cp1252ToUnicode(static_cast<uint8_t>(c));
        out.push_back(static_cast<char>(cp & 0xFF));
        out.push_back(static_cast<char>((cp >> 8) & 0xFF));
      }
      return out;
    }
  }
  // Reached only for a value outside the enumerators; the text is returned unchanged.
  return std::string(text);
}

}  // namespace morven
