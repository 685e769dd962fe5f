#pragma once
// How program colour numbers are read: the colour functions, the drawing colours and
// the conversion to Windows colours all follow this one mode.
#include "console/console_state.h"

namespace morven {

// TrueColorMode is in console/console_state.h.
void SetTrueColorCommand();  // 0x5D: sets TrueColorMode

}  // namespace morven
