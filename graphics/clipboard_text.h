#pragma once
// The clipboard's text as the clipboard function hands it to programs.
#include <string>

namespace morven {

// The text on the clipboard (at most 255 bytes), "" when it holds none.
std::string ClipboardText();

void ClipboardClearCommand();  // 0xF6
void ClipboardTextCommand();   // 0xF7

}  // namespace morven
