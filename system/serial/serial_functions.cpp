// The serial port functions: open, mode string, device control block, write, read,
// error bits, close. None of them raises an error; results report failure.
#include <algorithm>
#include <string>

#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/posix/devices/serial_port.h"
#include "system/system_state.h"

namespace morven {

namespace {

// The program's buffer for received bytes holds 256 bytes with the terminating zero.
constexpr uint32_t kMaxReadBytes = 255;

uint32_t PortHandle(int32_t value) { return static_cast<uint32_t>(value); }

const ShutdownStep kPortsAtEnd{ShutdownPhase::ClosePorts, "serial ports", platform::CloseAllSerialPorts};

}  // namespace

// 0x53: handle; the error bits since the last query, 0 when there are none.
void PortErrorsFunction() {
  ReadArgument(')', kKindAny);
  IntegerResult(static_cast<int32_t>(platform::TakeSerialErrors(PortHandle(LongValue)).value_or(0)));
}

// 0x54: handle, three unused arguments, flag word, XON limit, XOFF limit. -1 and 65535
// keep a field as it is.
void SetPortControlFunction() {
  int32_t args[7];
  for (int i = 0; i < 7; ++i) {
    ReadArgument(i < 6 ? ',' : ')', kKindAny);
    args[i] = LongValue;
  }
  platform::DeviceControlBlock block;
  uint32_t port = PortHandle(args[0]);
  if (!platform::GetSerialState(port, block)) {
    IntegerResult(args[6]);
    return;
  }
  if (args[4] != -1) block.flags = static_cast<uint32_t>(args[4]);
  if ((args[5] & 0xFFFF) != 0xFFFF) block.xon_limit = static_cast<uint16_t>(args[5]);
  if ((args[6] & 0xFFFF) != 0xFFFF) block.xoff_limit = static_cast<uint16_t>(args[6]);
  IntegerResult(platform::SetSerialState(port, block) ? 0 : -1);
}

// 0x55: mode string applied to the last opened port; 0 or -1.
void SetPortModeFunction() {
  ReadArgument(')', kKindString);
  platform::DeviceControlBlock block;
  uint32_t port = PortHandle(LastOpenedPort);
  bool ok = platform::GetSerialState(port, block) && platform::ApplyModeString(StringValue.View(), block) &&
            platform::SetSerialState(port, block);
  IntegerResult(ok ? 0 : -1);
}

// 0x77: name, input queue size, output queue size; the handle or -1.
void OpenPortFunction() {
  ReadArgument(',', kKindString);
  std::string device = platform::SerialDevicePath(StringValue.View());
  ReadArgument(',', kKindAny);
  int32_t in_queue = IntValue;
  ReadArgument(')', kKindAny);
  int32_t out_queue = IntValue;
  uint32_t port = platform::OpenSerialPort(device, static_cast<uint32_t>(in_queue), static_cast<uint32_t>(out_queue));
  LastOpenedPort = port != 0 ? static_cast<int32_t>(port) : -1;
  IntegerResult(LastOpenedPort, kTypeLong);
}

// 0x78: handle; 0 or -1.
void ClosePortFunction() {
  ReadArgument(')', kKindAny);
  IntegerResult(platform::CloseSerialPort(PortHandle(LongValue)) ? 0 : -1);
}

// 0x79: handle, text; the number of bytes written.
void WritePortFunction() {
  ReadArgument(',', kKindAny);
  uint32_t port = PortHandle(LongValue);
  ReadArgument(')', kKindString);
  IntegerResult(static_cast<int32_t>(platform::WriteSerial(port, StringValue.View())));
}

// 0x7A: handle, count. As many bytes as wait in the last opened port (whichever port
// is read), at most count and 255; the text ends at a zero byte.
void ReadPortFunction() {
  ReadArgument(',', kKindAny);
  uint32_t port = PortHandle(LongValue);
  ReadArgument(')', kKindAny);
  int32_t count = IntValue;
  uint32_t waiting = 0;
  if (LastOpenedPort != -1) waiting = platform::SerialBytesWaiting(PortHandle(LastOpenedPort)).value_or(0);
  int64_t k = std::min<int64_t>({waiting, count, kMaxReadBytes});
  std::string data = k > 0 ? platform::ReadSerial(port, static_cast<size_t>(k)) : std::string();
  size_t zero = data.find('\0');
  if (zero != std::string::npos) data.resize(zero);
  StringResult(data);
}

}  // namespace morven
