#pragma once
// The host process itself: its environment, and its end without unwinding.
#include <string>

namespace morven::platform {

// Flushes standard output and standard error and ends the process at once: no static
// destructors run (the toolkit's objects are not torn down behind our back), and
// nothing can run program code after this point.
[[noreturn]] void ExitProcessNow(int exit_code);

// The value of the environment variable `name` (host text, UTF-8); empty when it is not
// set.
std::string EnvironmentValue(const std::string& name);

}  // namespace morven::platform
