#pragma once
// The value of the last line the input command read, one field per target type. The
// system variables hand them out; each stays until an input of its type replaces it.
#include <cstdint>

#include "core/values/short_string.h"

namespace morven {

extern ShortString LastInputText;  // the line, for a string target
extern int32_t LastInputInteger;   // its leading integer, for an integer target
extern int32_t LastInputLong;      // its leading integer, for a long target
extern double LastInputFloat;      // its number, for a float target

}  // namespace morven
