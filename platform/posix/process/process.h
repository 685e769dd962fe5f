#pragma once
// The host process itself: its environment, and its end without unwinding.
#include <string>
#include <utility>
#include <vector>

namespace morven::platform {

// Flushes standard output and standard error and ends the process at once: no static
// destructors run (the toolkit's objects are not torn down behind our back), and
// nothing can run program code after this point.
[[noreturn]] void ExitProcessNow(int exit_code);

// The value of the environment variable `name` (host text, UTF-8); empty when it is not
// set.
std::string EnvironmentValue(const std::string& name);

// Replaces this process by the program at `path` (arguments[0] is its name) with the
// variables `added` set in its environment. Returns only when that fails: the host's
// reason.
std::string ReplaceProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::pair<std::string, std::string>>& added);

}  // namespace morven::platform
