#pragma once
// The commands that set a control's state and the font option of new controls.

namespace morven {

void SetScrollPosCommand();    // 0x5B: scroll bar, position
void SetScrollRangeCommand();  // 0x5C: scroll bar, minimum, maximum
void EnableWindowCommand();    // 0x5F: window, flag
void SetTextCommand();         // 0xFA: window, text
void SetCheckCommand();        // 0xFB: button, flag
void ControlFontCommand();     // 0x76: flag

}  // namespace morven
