#pragma once
// What happens once the loader has read the program file, before the first line runs:
// a program started from the desktop moves into its own directory, and the settings
// file beside the program applies (program_settings.h).
#include <string>

namespace morven::platform {

// With MORVEN_START_IN_PROGRAM_DIR=1 the current directory becomes the directory of
// the program file, and that directory the start directory (drives without a variable,
// relative paths read from now on); the variable is then removed, so that programs
// this one starts do not inherit it. Then the settings file applies.
void EnterProgram(const std::string& program_host_path);

}  // namespace morven::platform
