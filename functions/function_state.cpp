/*
 * Storage for the shared function state declared in function_state.h.
 */
#include "functions/function_state.h"

namespace morven {

ShortString TextScrambleKey;
uint32_t RandomSeed = 0;

}  // namespace morven
