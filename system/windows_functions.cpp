/*
 * Resolves no Windows function: every library and name pair yields null.
 */
#include "system/windows_functions.h"

namespace morven {

WindowsFunction FindWindowsFunction(std::string_view library, std::string_view name) { return nullptr; }

}  // namespace morven
