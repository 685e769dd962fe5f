#pragma once
// Baud rates that termios has no constant for (Windows' 14400, 28800, 56000, 128000,
// 256000, or any other a device takes): set and read through Linux's termios2
// interface. Kept apart because its kernel header cannot share a file with <termios.h>.
#include <cstdint>

namespace morven::platform {

// Sets the input and output rate of the terminal to any value; false when refused.
bool SetAnyBaudRate(int fd, uint32_t rate);

// The output rate of the terminal, or 0 when it cannot be read.
uint32_t AnyBaudRate(int fd);

}  // namespace morven::platform
