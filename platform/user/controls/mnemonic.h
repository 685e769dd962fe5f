#pragma once
// Keyboard mnemonics: "&x" in the text of a static text or a button names the letter
// that reaches the control with Alt (and alone, where the focused control takes no
// characters); the letter is drawn underlined. "&&" stands for "&" itself. A static
// text with the no-prefix style shows its text as it is.
#include <cstdint>
#include <string>
#include <string_view>

namespace morven::platform {

struct WindowRecord;

constexpr uint32_t kSsNoPrefix = 0x80;

// The mnemonic letter of a text, in upper case (Windows-1252); 0 when it has none.
uint8_t MnemonicOf(std::string_view cp1252);
// The text as it is drawn: prefixes removed, "&&" as "&"; underlined gets the index of
// the underlined character in it, or -1.
std::string WithoutPrefixes(std::string_view cp1252, int& underlined);
// Whether the control's text carries mnemonics: buttons of every kind, static texts
// without the no-prefix style.
bool ShowsMnemonics(const WindowRecord& control);

}  // namespace morven::platform
