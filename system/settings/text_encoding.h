#pragma once
// The text of INI and .reg files as programs see it: Windows-1252. Files written on
// Windows are mostly Windows-1252 already; some carry a byte order mark and are UTF-8
// or UTF-16 (little-endian, what the registry editor exports). Files written on Linux
// are UTF-8 without a mark: a file that is valid UTF-8 and holds bytes above 0x7F is
// taken as UTF-8 (Windows-1252 text of letters with accents is almost never valid
// UTF-8). Such files are read in Windows-1252 and written back in their own encoding.
#include <string>
#include <string_view>

namespace morven {

enum class TextEncoding { Cp1252, Utf8, Utf8WithMark, Utf16LeWithMark };

// The file's text in Windows-1252 and the encoding it was in. Characters the code page
// does not have become "?".
std::string DecodeFileText(std::string_view raw, TextEncoding& encoding);

// Windows-1252 text in the given encoding, with its byte order mark if it has one.
std::string EncodeFileText(std::string_view text, TextEncoding encoding);

// A text as Windows' functions take it: up to its first zero byte.
inline std::string_view BeforeZero(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace morven
