#pragma once
// Reading a line from the keyboard in the main window (the line editor), and INPUT,
// which reads a line from there or from a text channel into a variable.
#include "core/values/short_string.h"

namespace morven {

// Lets the user type a line (at most 126 characters) at the text cursor; the line is
// returned without its Enter.
void ReadConsoleLine(ShortString& line);

void InputCommand();  // 0xCD

}  // namespace morven
