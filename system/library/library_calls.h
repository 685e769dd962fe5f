#pragma once
// Library functions that programs declare as user-defined functions, and libraries a
// program keeps loaded.
#include <cstdint>
#include <span>

#include "core/registration/function_table.h"

namespace morven {

// A definition body "!" lib "," func ",": RestOfLine at the "!"; the call's arguments
// are in ArgSlots 1..count.
void CallLibraryFunction(int32_t count);

void FreeLibraryCommand();  // token 0x45

}  // namespace morven
