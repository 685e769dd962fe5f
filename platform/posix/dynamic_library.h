#pragma once
// Shared libraries for the programs' library calls: dlopen/dlsym, and the call of a
// library function with 0 to 12 integer arguments.
#include <cstdint>
#include <string>

namespace morven::platform {

constexpr int kMaxNativeArguments = 12;

// dlopen of a library file, or of a bare name through the system's search path;
// nullptr when it cannot be loaded.
void* OpenLibrary(const std::string& host_path);
void* LibraryFunction(void* library, const std::string& name);
void CloseLibrary(void* library);

// Calls function with count (0..12) arguments. Each 32-bit value is passed as a full
// machine word, sign-extended, so that a function taking int or long gets the number
// and a function taking a pointer gets an area address (which lies below 2 GiB). The
// result is the low 32 bits of the returned word. A function that crashes takes the
// runtime with it: library code runs without protection, as on Windows.
int32_t CallNativeFunction(void* function, const int32_t* arguments, int count);

// The directories of the system's library search path that dlopen uses without
// LD_LIBRARY_PATH: the standard ones of this machine.
const char* const* SystemLibraryDirectories();

}  // namespace morven::platform
