// The processor's I/O ports: read a byte or word (functions 0x58, 0xFA), write one
// (commands 0x68, 0xFC). Where the host refuses the access, the run ends with message
// 306 naming the keyword and the port, as the original ended with the processor's
// fault.
#include "system/process/io_port_commands.h"

#include <cstdio>
#include <optional>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/posix/devices/io_ports.h"

namespace morven {
namespace {

constexpr int32_t kPortRefused = 306;

[[noreturn]] void Refused(const char* keyword, uint16_t port) {
  char detail[32];
  std::snprintf(detail, sizeof detail, "%s %u", keyword, static_cast<unsigned>(port));
  RunError(kPortRefused, detail);
}

void ReadPort(unsigned width, const char* keyword) {
  ReadArgument(')', kKindAny);
  auto port = static_cast<uint16_t>(LongValue);
  std::optional<uint16_t> value = platform::ReadIoPort(port, width);
  if (!value) Refused(keyword, port);
  IntegerResult(*value);
}

void WritePort(unsigned width, const char* keyword) {
  ReadArgument(',', kKindAny);
  auto port = static_cast<uint16_t>(LongValue);
  ReadArgument(' ', kKindAny);
  auto value = static_cast<uint16_t>(LongValue);
  LineHandled = true;
  if (!platform::WriteIoPort(port, width, value)) Refused(keyword, port);
}

}  // namespace

void PortOutCommand() { WritePort(1, "PORTOUT"); }
void PortOutWordCommand() { WritePort(2, "PORTOUT2"); }

void PortInByteFunction() { ReadPort(1, "PORTIN"); }

void PortInWordFunction() { ReadPort(2, "PORTINW"); }

}  // namespace morven
