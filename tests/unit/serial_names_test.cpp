// Program port names to host devices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/posix/devices/serial_port.h"
#include "platform/posix/files/start_directory.h"

namespace morven::platform {
namespace {

// A MORVEN_COMn variable overrides the default device, so the others are cleared first: COM2 maps
// to the variable's device, while COM3 falls back to /dev/ttyS2, the port number minus one. The
// variable is removed at the end so later tests do not see it.
TEST(SerialNames, ComPortsAndPaths) {
  unsetenv("MORVEN_COM3");
  unsetenv("MORVEN_COM12");
  setenv("MORVEN_COM2", "/dev/ttyUSB0", 1);
  struct Case {
    const char* name;
    const char* device;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"com3", "/dev/ttyS2"},
      {"COM12:", "/dev/ttyS11"},
      {"\\\\.\\COM3", "/dev/ttyS2"},
      {"COM2", "/dev/ttyUSB0"},
      {"COM0", ""},
      {"COM", "COM"},
      {"", ""},
      {"/dev/ttyACM0", "/dev/ttyACM0"},
      {"COM1x", "COM1x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SerialDevicePath(c.name), c.device);
  }
  unsetenv("MORVEN_COM2");
}

}  // namespace
}  // namespace morven::platform
