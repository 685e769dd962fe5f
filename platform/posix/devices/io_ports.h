#pragma once
// The processor's I/O ports. Linux lets a program use them only on x86 and only with
// the right to (CAP_SYS_RAWIO, normally root): then ioperm (ports below 0x400) or
// iopl opens them to the process. Elsewhere every access is refused.
#include <cstdint>
#include <optional>

namespace morven::platform {

// Reads a byte (width 1) or a 16-bit word (width 2); nothing when the host refuses.
std::optional<uint16_t> ReadIoPort(uint16_t port, unsigned width);

// Writes the low byte or word of value; false when the host refuses.
bool WriteIoPort(uint16_t port, unsigned width, uint16_t value);

}  // namespace morven::platform
