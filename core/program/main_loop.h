#pragma once

namespace morven {

// Executes the loaded program line by line, then shuts down with exit code 0.
[[noreturn]] void RunMainLoop();

}  // namespace morven
