#pragma once
// Shared by the runtime's own Windows functions (system/windows_*.cpp): each takes
// the call's 12 arguments (args[0] the first) and returns its 32-bit result.
#include <cstdint>

#include "system/library/windows_function_list.h"
#include "system/system_state.h"

namespace morven::winapi {

#define MORVEN_DECLARE_WINDOWS_FUNCTION(library, name) int32_t name(const int32_t* args);
MORVEN_WINDOWS_FUNCTIONS(MORVEN_DECLARE_WINDOWS_FUNCTION)
#undef MORVEN_DECLARE_WINDOWS_FUNCTION

// Windows' error numbers the functions leave.
enum : int32_t {
  kErrorFileNotFound = 2,
  kErrorInvalidParameter = 87,
  kErrorBufferOverflow = 111,
  kErrorInsufficientBuffer = 122,
  kErrorAlreadyExists = 183,
  kErrorNoAccess = 998,  // a pointer that is no area address
};

// Records the error and returns the function's failure result.
inline int32_t Fail(int32_t error, int32_t result = 0) {
  LastError = error;
  return result;
}

}  // namespace morven::winapi
