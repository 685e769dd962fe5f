/*
 * Console output goes straight to the text screen writer, always with its flag set.
 */
#include "console/console_output.h"

#include "console/text_screen.h"

namespace morven {

void ConsoleWrite(std::string_view bytes) { WriteToScreen(bytes, true); }

}  // namespace morven
