#pragma once
// The host process itself.
namespace morven::platform {

// Flushes standard output and standard error and ends the process at once: no static
// destructors run (the toolkit's objects are not torn down behind our back), and
// nothing can run program code after this point.
[[noreturn]] void ExitProcessNow(int exit_code);

}  // namespace morven::platform
