#pragma once
// The controls' share of the runtime state: the id the next control gets and whether
// new controls take the current font. The runtime keeps no table of its controls;
// programs hold their handles.
#include <cstdint>

namespace morven {

// ControlIdCounter: the id the next numbered control gets. It only grows, also over
// a creation the system refused, so no id is ever given twice.
extern int32_t ControlIdCounter;

// ControlsTakeFont: controls and "LDIALOG" dialogs made from now on are sent
// CurrentFont (command 0x76); off, they keep the system's font.
extern bool ControlsTakeFont;

// The next control id; the counter moves on.
uint32_t TakeControlId();

// Sends a new window CurrentFont (WM_SETFONT, redraw) when ControlsTakeFont is on.
void GiveControlFont(uint32_t window);

}  // namespace morven
