#pragma once
// Comparing names where letter case does not count (listing names of tokens,
// functions and system variables; window class names): ASCII, case ignored. Usable
// at compile time, where the name tables check themselves.
#include <string_view>

namespace morven {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace morven
