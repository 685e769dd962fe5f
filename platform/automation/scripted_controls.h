#pragma once
// The input script acting on controls as a person would: "control ID ..." lines, and
// a scripted click that lands on a control.
#include <cstdint>

#include "platform/run/automation_contract.h"

namespace morven::platform {

// Carries out a "control ID ..." line; a line that does not fit (no control with that
// id, an action the control does not have, an item it lacks) ends the run (code 3).
void PerformControlLine(const ScriptLine& line);

// A click at client coordinates of `window`: when a control lies under the point it
// gets the click as a person's would (its parent is told of the button going down, the
// focus moves to it, a button is pressed) and true comes back.
bool ClickControlAt(uint32_t window, int32_t x, int32_t y, bool right_button);

}  // namespace morven::platform
