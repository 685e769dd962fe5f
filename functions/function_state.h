#pragma once
// The state of the functions that belong to no other subsystem, in one place; defined
// in functions/function_state.cpp.
#include <cstdint>

#include "core/values/short_string.h"

namespace morven {

// The string key's table (255 bytes, or empty for no key) that function 0x76 scrambles
// and unscrambles with; command 0x77 sets it. Empty at start.
extern ShortString TextScrambleKey;

// The seed of the random numbers (0 at start, so a run repeats its sequence).
extern uint32_t RandomSeed;

}  // namespace morven
