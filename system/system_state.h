#pragma once
// The state of the system subsystem, in one place; defined in system/system_state.cpp.
// The INI files and the registry keep theirs on disk (system/settings/).
#include <cstdint>

namespace morven {

// The scan-code byte of every key the single-key function sends: 1 from the moment it
// sent Alt (virtual key 18) until it has sent the next other key, else 0.
extern uint8_t KeyScanByte;

// The handle of the most recently opened serial port: 0 before any open, -1 after a
// failed one; closing a port does not change it. The mode-string function applies to
// it, and the read function takes the number of waiting bytes from it.
extern int32_t LastOpenedPort;

namespace winapi {

// What the runtime's own GetLastError reports: set by its Windows functions that fail.
extern int32_t LastError;

}  // namespace winapi
}  // namespace morven
