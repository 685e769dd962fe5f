#pragma once
// Serial ports on the host: termios devices behind the runtime's own generation-tagged
// port handles. Every operation reports failure through its result, never a box; a
// stale or unknown handle fails as a closed one would.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial_settings.h"

namespace morven::platform {

// The host device of a program's port name (Windows-1252): "COMn" (also "COMn:" and
// "\\.\COMn", any letter case) is MORVEN_COM<n> (relative values from the start
// directory), else /dev/ttyS<n-1>; a name that is a path on the host after the host
// mapping ("/dev/ttyUSB0") is that path. Anything else names no port: empty.
std::string SerialDevicePath(std::string_view program_name);

// Opens a terminal device for reading and writing, exclusively (no other open of it
// succeeds while it is open, in this runtime or another), in raw mode with the line
// settings it had. The queue sizes are kept with the port. 0 on failure.
uint32_t OpenSerialPort(const std::string& device, uint32_t in_queue, uint32_t out_queue);

// The port's device control block.
bool GetSerialState(uint32_t port, DeviceControlBlock& block);

// Applies a device control block to the line; false (and nothing changed) when the
// block is invalid or the host refuses a setting.
bool SetSerialState(uint32_t port, const DeviceControlBlock& block);

// The number of received bytes waiting to be read.
std::optional<uint32_t> SerialBytesWaiting(uint32_t port);

// Reads what is waiting, at most count bytes, without waiting for more.
std::string ReadSerial(uint32_t port, size_t count);

// Writes data; the number of bytes written (less than all when the line does not take
// them within a few seconds, 0 when the port fails).
size_t WriteSerial(uint32_t port, std::string_view data);

// The error bits (comm_error) of the line since the previous call; nothing when the
// handle is no open port.
std::optional<uint32_t> TakeSerialErrors(uint32_t port);

// Closes the port; false for a handle that is no open port.
bool CloseSerialPort(uint32_t port);

// Closes every port still open (the shutdown).
void CloseAllSerialPorts();

}  // namespace morven::platform
