/*
 * On x86 each access first opens the port range to the process: ioperm below 0x400, iopl(3)
 * otherwise. Elsewhere every call refuses.
 */
#include "platform/posix/devices/io_ports.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define MORVEN_HAS_IO_PORTS 1
#endif

namespace morven::platform {

#ifdef MORVEN_HAS_IO_PORTS
namespace {

constexpr unsigned kIopermLimit = 0x400;  // ioperm covers the ports below; iopl the rest

bool OpenPort(uint16_t port, unsigned width) {
  // The sum is computed as int, so it cannot wrap: port 0x3F8 with width 2 ends at 0x3FA and uses
  // ioperm, while port 0x3FF with width 2 ends at 0x401 and needs iopl.
  if (port + width <= kIopermLimit) return ioperm(port, width, 1) == 0;
  return iopl(3) == 0;
}

}  // namespace

std::optional<uint16_t> ReadIoPort(uint16_t port, unsigned width) {
  if (!OpenPort(port, width)) return std::nullopt;
  // Any width other than 1 reads a 16-bit word.
  return width == 1 ? inb(port) : inw(port);
}

bool WriteIoPort(uint16_t port, unsigned width, uint16_t value) {
  if (!OpenPort(port, width)) return false;
  if (width == 1) outb(static_cast<uint8_t>(value), port);
  else outw(value, port);
  return true;
}
#else
std::optional<uint16_t> ReadIoPort(uint16_t, unsigned) { return std::nullopt; }
bool WriteIoPort(uint16_t, unsigned, uint16_t) { return false; }
#endif

}  // namespace morven::platform
