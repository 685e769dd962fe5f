#pragma once
// The table commands programs call; the table functions and system variables are
// declared from their lists (core/registration/builtin_functions.h, core/registration/system_variable_readers.h).
#include <cstdint>

namespace morven {

void MakeIndexCommand();  // 0xF8: key expression ">" index file name
void MakeTableCommand();  // 0xF9: table file name ">" structure file name

}  // namespace morven
