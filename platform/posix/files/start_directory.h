#pragma once
// The directory morvrun was started in. Relative paths in the MORVEN_* variables are
// taken from it, even after the program changed its current directory.
#include <string>

namespace morven::platform {

// Remembers the current directory. Call once at start, before the program runs.
void RememberStartDirectory();

// A path from a MORVEN_* variable, taken relative to the start directory.
std::string StartRelativePath(const std::string& path);

}  // namespace morven::platform
