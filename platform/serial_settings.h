#pragma once
// The line settings of a serial port as programs know them: the device control block
// with Windows' field meanings and flag bits, the mode-string syntax that fills it
// ("baud=9600 parity=N data=8 stop=1" or "9600,n,8,1") and the error bits a port
// reports. Pure data and parsing; posix/devices/serial_port.cpp maps the block onto termios.
#include <cstdint>
#include <string_view>

namespace morven::platform {

// Bits of the flag word (Windows' DCB bit fields, bit 0 first).
namespace dcb {
constexpr uint32_t kBinary = 1u << 0;       // binary mode (always on for Windows)
constexpr uint32_t kParityCheck = 1u << 1;  // received bytes are checked for parity
constexpr uint32_t kOutCtsFlow = 1u << 2;   // output waits for CTS
constexpr uint32_t kOutDsrFlow = 1u << 3;   // output waits for DSR
constexpr uint32_t kDtrControlShift = 4;    // two bits: DTR control (kLine* below)
constexpr uint32_t kDtrControlMask = 3u << kDtrControlShift;
constexpr uint32_t kDsrSensitivity = 1u << 6;  // input ignored while DSR is off
constexpr uint32_t kTxContinueOnXoff = 1u << 7;
constexpr uint32_t kOutX = 1u << 8;  // XON/XOFF for output
constexpr uint32_t kInX = 1u << 9;   // XON/XOFF for input
constexpr uint32_t kErrorChar = 1u << 10;
constexpr uint32_t kNull = 1u << 11;       // received zero bytes are dropped
constexpr uint32_t kRtsControlShift = 12;  // two bits: RTS control (kLine* below)
constexpr uint32_t kRtsControlMask = 3u << kRtsControlShift;
constexpr uint32_t kAbortOnError = 1u << 14;

// Values of the DTR and RTS control fields.
constexpr uint32_t kLineDisable = 0;
constexpr uint32_t kLineEnable = 1;
constexpr uint32_t kLineHandshake = 2;
constexpr uint32_t kLineToggle = 3;  // RTS only
}  // namespace dcb

enum class Parity : uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
enum class StopBits : uint8_t { One = 0, OneAndHalf = 1, Two = 2 };

// The device control block: the fields a program can set through the mode string
// and the flag word, and the XON/XOFF limits.
struct DeviceControlBlock {
  uint32_t baud_rate = 9600;
  uint32_t flags =
      dcb::kBinary | (dcb::kLineEnable << dcb::kDtrControlShift) | (dcb::kLineEnable << dcb::kRtsControlShift);
  uint16_t xon_limit = 2048;  // bytes in the input queue at which XON is sent
  uint16_t xoff_limit = 512;  // free bytes left in the input queue at which XOFF is sent
  uint8_t byte_size = 8;      // data bits, 5 to 8
  Parity parity = Parity::None;
  StopBits stop_bits = StopBits::One;
  char xon_char = 0x11;
  char xoff_char = 0x13;

  uint32_t DtrControl() const { return (flags & dcb::kDtrControlMask) >> dcb::kDtrControlShift; }
  uint32_t RtsControl() const { return (flags & dcb::kRtsControlMask) >> dcb::kRtsControlShift; }
  void SetDtrControl(uint32_t v) { flags = (flags & ~dcb::kDtrControlMask) | (v << dcb::kDtrControlShift); }
  void SetRtsControl(uint32_t v) { flags = (flags & ~dcb::kRtsControlMask) | (v << dcb::kRtsControlShift); }
  void SetFlag(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

  bool operator==(const DeviceControlBlock&) const = default;
};

// Applies a mode string to block, changing only what the string names (plus the
// rules of the mode syntax: baud 110 gives two stop bits; flow control is switched
// off unless the string asks for it). On any fault — an unknown key or value, a key
// given twice, the two forms mixed, a setting that contradicts another — block is
// left unchanged and the result is false. Time-out settings ("to=on") are accepted
// and not applied.
bool ApplyModeString(std::string_view mode, DeviceControlBlock& block);

// Whether a block describes a line a port can have: 5 to 8 data bits, a known parity,
// 1.5 stop bits only with 5 data bits and 2 only with more, a baud rate above 0,
// different XON and XOFF characters.
bool IsValidControlBlock(const DeviceControlBlock& block);

// The error bits of a port (Windows' CE_ values).
namespace comm_error {
constexpr uint32_t kRxOver = 0x0001;    // the input buffer overflowed
constexpr uint32_t kOverrun = 0x0002;   // a character was lost by the hardware
constexpr uint32_t kRxParity = 0x0004;  // parity error
constexpr uint32_t kFrame = 0x0008;     // framing error
constexpr uint32_t kBreak = 0x0010;     // a break was received
}  // namespace comm_error

}  // namespace morven::platform
