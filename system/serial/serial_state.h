#pragma once
// The serial ports' state kept for the program.
#include <cstdint>

namespace morven {

// The handle of the most recently opened port: 0 before any open, -1 after a failed
// one; closing a port does not change it. The mode-string function applies to it, and
// the read function takes the number of waiting bytes from it.
extern int32_t LastOpenedPort;

}  // namespace morven
