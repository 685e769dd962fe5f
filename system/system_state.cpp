/*
 * Defines the subsystem's shared state variables, each starting at zero.
 */
#include "system/system_state.h"

namespace morven {

uint8_t KeyScanByte = 0;
int32_t LastOpenedPort = 0;
int32_t winapi::LastError = 0;

}  // namespace morven
