/*
 * Defines the last-input fields; each starts empty or zero.
 */
#include "core/variables/input_state.h"

namespace morven {

ShortString LastInputText;
int32_t LastInputInteger = 0;
int32_t LastInputLong = 0;
double LastInputFloat = 0.0;

}  // namespace morven
