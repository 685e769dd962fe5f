#pragma once
// Keys typed on the X server through the XTEST extension, into whichever window has
// the keyboard focus. Windows' virtual keys become X key symbols: a key that types a
// character types that character with the X server's own keyboard map (Shift as that
// map needs it), so the text arrives whatever the keyboard's layout; a character the
// map lacks is lent a free key code (until the run ends).
#include <cstdint>

namespace morven::platform::x11 {

void KeyEvent(uint8_t vk, bool release, int32_t character);

// Takes back the key codes lent to characters (the end of the run).
void RestoreKeyboard();

}  // namespace morven::platform::x11
