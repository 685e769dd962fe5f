#pragma once
// The Windows system libraries programs call most (KERNEL32, USER32, ADVAPI32, WINMM,
// SHELL32) are served by the runtime itself: a library call naming one of them runs
// the runtime's own function of that name, on the runtime's windows, on files through
// the host mapping and on area memory. docs/libraries.md lists them.
#include <cstdint>
#include <string_view>

namespace morven {

// Arguments 1..12 of the call (unused ones 0), the 32-bit result.
using WindowsFunction = int32_t (*)(const int32_t* args);

// The function of that name in the library (an upper-case name of WindowsLibraryName),
// or nullptr. Names compare exactly, as Windows' GetProcAddress does.
WindowsFunction FindWindowsFunction(std::string_view library, std::string_view name);

}  // namespace morven
