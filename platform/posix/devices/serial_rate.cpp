/*
 * Sets and reads any line rate through termios2: both directions switch to BOTHER with the exact
 * rate, then the rate the driver settled on is read back and accepted within 2 %.
 */
#include "platform/posix/devices/serial_rate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace morven::platform {

bool SetAnyBaudRate(int fd, uint32_t rate) {
  termios2 t{};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = rate;
  t.c_ospeed = rate;
  if (ioctl(fd, TCSETS2, &t) != 0) return false;
  // A UART makes the nearest rate its clock allows; within 2 % the line works.
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  // For 14400, want is 1440000 and the margin 28800, so a read-back rate from 14112 to 14688
  // passes.
  uint64_t got = t.c_ospeed * 100ull, want = rate * 100ull;
  return got >= want - 2ull * rate && got <= want + 2ull * rate;
}

uint32_t AnyBaudRate(int fd) {
  termios2 t{};
  return ioctl(fd, TCGETS2, &t) == 0 ? t.c_ospeed : 0;
}

}  // namespace morven::platform
