#include "platform/posix/devices/serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/handles.h"
#include "platform/name_match.h"
#include "platform/posix/devices/serial_rate.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/process/process.h"

namespace morven::platform {
namespace {

// How long a write waits for a line that takes no more bytes before it gives up.
constexpr int kWriteStallMs = 3000;

// The line's error counters as the driver counts them (TIOCGICOUNT); terminals
// without counters (pseudo-terminals) report none.
struct ErrorCounters {
  int frame = 0, overrun = 0, parity = 0, brk = 0, buf_overrun = 0;
};

struct SerialPort {
  int fd = -1;
  uint32_t handle = 0;
  uint32_t in_queue = 0;  // queue sizes the program asked for (kept, as Windows keeps them)
  uint32_t out_queue = 0;
  DeviceControlBlock block;  // what termios cannot hold (limits, DSR and DTR rules) lives here
  ErrorCounters counted;     // the counters at the previous error query
};

std::vector<std::unique_ptr<SerialPort>> g_ports;

SerialPort* PortOf(uint32_t handle) { return static_cast<SerialPort*>(FindHandle(handle, HandleKind::Port)); }

struct BaudRate {
  uint32_t rate;
  speed_t speed;
};

constexpr BaudRate kBaudRates[] = {
    {50, B50},           {75, B75},         {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},       {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},     {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000},
};

std::optional<speed_t> SpeedOf(uint32_t rate) {
  for (const BaudRate& b : kBaudRates)
    if (b.rate == rate) return b.speed;
  return std::nullopt;
}

// The block a freshly opened line stands for: its termios settings, with Windows'
// defaults for what termios does not hold.
DeviceControlBlock BlockFromTermios(int fd, const termios& t) {
  DeviceControlBlock b;
  uint32_t rate = AnyBaudRate(fd);
  b.baud_rate = rate != 0 ? rate : 9600;
  switch (t.c_cflag & CSIZE) {
    case CS5: b.byte_size = 5; break;
    case CS6: b.byte_size = 6; break;
    case CS7: b.byte_size = 7; break;
    default: b.byte_size = 8; break;
  }
  if (!(t.c_cflag & PARENB)) b.parity = Parity::None;
  else if (t.c_cflag & CMSPAR) b.parity = (t.c_cflag & PARODD) ? Parity::Mark : Parity::Space;
  else b.parity = (t.c_cflag & PARODD) ? Parity::Odd : Parity::Even;
  if (t.c_cflag & CSTOPB) b.stop_bits = b.byte_size == 5 ? StopBits::OneAndHalf : StopBits::Two;
  b.SetFlag(dcb::kParityCheck, (t.c_iflag & INPCK) != 0);
  b.SetFlag(dcb::kOutX, (t.c_iflag & IXON) != 0);
  b.SetFlag(dcb::kInX, (t.c_iflag & IXOFF) != 0);
  bool rtscts = (t.c_cflag & CRTSCTS) != 0;
  b.SetFlag(dcb::kOutCtsFlow, rtscts);
  if (rtscts) b.SetRtsControl(dcb::kLineHandshake);
  b.xon_char = static_cast<char>(t.c_cc[VSTART]);
  b.xoff_char = static_cast<char>(t.c_cc[VSTOP]);
  if (b.xon_char == b.xoff_char) {
    b.xon_char = 0x11;
    b.xoff_char = 0x13;
  }
  return b;
}

// The termios settings of a block: always raw (Windows' serial driver has no line
// discipline), receiver on, modem status lines ignored for opening. A rate without a
// termios constant is set afterwards (SetAnyBaudRate); 38400 stands in until then.
bool TermiosFromBlock(const DeviceControlBlock& b, termios& t) {
  speed_t speed = SpeedOf(b.baud_rate).value_or(B38400);
  cfmakeraw(&t);
  t.c_cflag |= CREAD | CLOCAL;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[b.byte_size - 5];
  switch (b.parity) {
    case Parity::None: break;
    case Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case Parity::Even: t.c_cflag |= PARENB; break;
    case Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
  }
  if (b.stop_bits != StopBits::One) t.c_cflag |= CSTOPB;
  if ((b.flags & dcb::kOutCtsFlow) || b.RtsControl() == dcb::kLineHandshake) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
  if (b.flags & dcb::kParityCheck) t.c_iflag |= INPCK;
  if (b.flags & dcb::kOutX) t.c_iflag |= IXON;
  if (b.flags & dcb::kInX) t.c_iflag |= IXOFF;
  t.c_cc[VSTART] = static_cast<cc_t>(b.xon_char);
  t.c_cc[VSTOP] = static_cast<cc_t>(b.xoff_char);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return cfsetispeed(&t, speed) == 0 && cfsetospeed(&t, speed) == 0;
}

// DTR and RTS as the block asks. A line without modem lines (a pseudo-terminal)
// refuses; that is no failure of the settings.
void SetModemLines(int fd, const DeviceControlBlock& b) {
  int dtr = TIOCM_DTR, rts = TIOCM_RTS;
  ioctl(fd, b.DtrControl() == dcb::kLineDisable ? TIOCMBIC : TIOCMBIS, &dtr);
  if (b.RtsControl() != dcb::kLineHandshake) ioctl(fd, b.RtsControl() == dcb::kLineDisable ? TIOCMBIC : TIOCMBIS, &rts);
}

ErrorCounters ReadCounters(int fd) {
  serial_icounter_struct c{};
  if (ioctl(fd, TIOCGICOUNT, &c) != 0) return {};
  return {c.frame, c.overrun, c.parity, c.brk, c.buf_overrun};
}

// A pseudo-terminal carries bytes without a frame: the kernel keeps it at 8 bits
// without parity whatever is asked (and the C library reports the request as refused).
// Like a virtual COM port on Windows it takes every frame setting; the block keeps it.
bool IsPseudoTerminal(int fd) {
  struct stat st{};
  constexpr unsigned kFirstPtySlaveMajor = 136, kLastPtySlaveMajor = 143;
  return fstat(fd, &st) == 0 && major(st.st_rdev) >= kFirstPtySlaveMajor && major(st.st_rdev) <= kLastPtySlaveMajor;
}

bool Apply(SerialPort& port, const DeviceControlBlock& block) {
  if (!IsValidControlBlock(block)) return false;
  termios t{};
  if (tcgetattr(port.fd, &t) != 0) return false;
  constexpr tcflag_t kFrameBits = CSIZE | PARENB | PARODD | CMSPAR;
  tcflag_t frame = t.c_cflag & kFrameBits;
  if (!TermiosFromBlock(block, t)) return false;
  if (IsPseudoTerminal(port.fd)) t.c_cflag = (t.c_cflag & ~kFrameBits) | frame;
  if (tcsetattr(port.fd, TCSANOW, &t) != 0) return false;
  if (!SpeedOf(block.baud_rate) && !SetAnyBaudRate(port.fd, block.baud_rate)) return false;
  SetModemLines(port.fd, block);
  port.block = block;
  return true;
}

void ClosePort(SerialPort& port) {
  ioctl(port.fd, TIOCNXCL);
  close(port.fd);
  ReleaseHandle(port.handle);
}

// "COMn", "COMn:" or "\\.\COMn": n; nothing for other names.
std::optional<unsigned> ComNumber(std::string_view name) {
  if (name.substr(0, 4) == "\\\\.\\") name.remove_prefix(4);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() < 4 || name.size() > 6 || !SameIgnoringCase(name.substr(0, 3), "COM")) return std::nullopt;
  unsigned n = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

}  // namespace

std::string SerialDevicePath(std::string_view program_name) {
  if (std::optional<unsigned> n = ComNumber(program_name)) {
    if (*n == 0) return {};
    std::string mapped = EnvironmentValue("MORVEN_COM" + std::to_string(*n));
    if (!mapped.empty()) return StartRelativePath(mapped);
    return "/dev/ttyS" + std::to_string(*n - 1);
  }
  return program_name.empty() ? std::string() : HostPath(program_name);
}

uint32_t OpenSerialPort(const std::string& device, uint32_t in_queue, uint32_t out_queue) {
  if (device.empty()) return 0;
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  termios t{};
  if (!isatty(fd) || tcgetattr(fd, &t) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    close(fd);
    return 0;
  }
  auto port = std::make_unique<SerialPort>();
  port->fd = fd;
  port->in_queue = in_queue;
  port->out_queue = out_queue;
  port->counted = ReadCounters(fd);
  DeviceControlBlock block = BlockFromTermios(fd, t);
  if (!Apply(*port, block)) {
    ioctl(fd, TIOCNXCL);
    close(fd);
    return 0;
  }
  port->handle = NewHandle(HandleKind::Port, port.get());
  g_ports.push_back(std::move(port));
  return g_ports.back()->handle;
}

bool GetSerialState(uint32_t handle, DeviceControlBlock& block) {
  SerialPort* port = PortOf(handle);
  if (port == nullptr) return false;
  termios t{};
  if (tcgetattr(port->fd, &t) != 0) return false;  // the device is gone
  block = port->block;
  return true;
}

bool SetSerialState(uint32_t handle, const DeviceControlBlock& block) {
  SerialPort* port = PortOf(handle);
  return port != nullptr && Apply(*port, block);
}

std::optional<uint32_t> SerialBytesWaiting(uint32_t handle) {
  SerialPort* port = PortOf(handle);
  int n = 0;
  if (port == nullptr || ioctl(port->fd, FIONREAD, &n) != 0 || n < 0) return std::nullopt;
  return static_cast<uint32_t>(n);
}

std::string ReadSerial(uint32_t handle, size_t count) {
  SerialPort* port = PortOf(handle);
  std::string data;
  if (port == nullptr) return data;
  data.resize(count);
  size_t got = 0;
  while (got < count) {
    ssize_t n = read(port->fd, data.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  return data;
}

size_t WriteSerial(uint32_t handle, std::string_view data) {
  SerialPort* port = PortOf(handle);
  if (port == nullptr) return 0;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(port->fd, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) break;
    pollfd p{port->fd, POLLOUT, 0};
    if (poll(&p, 1, kWriteStallMs) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
  }
  return done;
}

std::optional<uint32_t> TakeSerialErrors(uint32_t handle) {
  SerialPort* port = PortOf(handle);
  termios t{};
  if (port == nullptr || tcgetattr(port->fd, &t) != 0) return std::nullopt;
  ErrorCounters now = ReadCounters(port->fd);
  const ErrorCounters& was = port->counted;
  uint32_t bits = 0;
  if (now.frame != was.frame) bits |= comm_error::kFrame;
  if (now.overrun != was.overrun) bits |= comm_error::kOverrun;
  if (now.parity != was.parity) bits |= comm_error::kRxParity;
  if (now.brk != was.brk) bits |= comm_error::kBreak;
  if (now.buf_overrun != was.buf_overrun) bits |= comm_error::kRxOver;
  port->counted = now;
  return bits;
}

bool CloseSerialPort(uint32_t handle) {
  SerialPort* port = PortOf(handle);
  if (port == nullptr) return false;
  ClosePort(*port);
  std::erase_if(g_ports, [port](const std::unique_ptr<SerialPort>& p) { return p.get() == port; });
  return true;
}

void CloseAllSerialPorts() {
  for (auto& port : g_ports) ClosePort(*port);
  g_ports.clear();
}

}  // namespace morven::platform
