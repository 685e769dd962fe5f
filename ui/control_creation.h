#pragma once
// What every new control gets: its id, and the current font when ControlsTakeFont is on
// (ui/ui_state.h).
#include <cstdint>

namespace morven {

// The next control id; the counter moves on.
uint32_t TakeControlId();

// Sends a new window CurrentFont (WM_SETFONT, redraw) when ControlsTakeFont is on.
void GiveControlFont(uint32_t window);

}  // namespace morven
