// The mode-string syntax onto the device control block.
#include <gtest/gtest.h>

#include "platform/serial_settings.h"

namespace morven::platform {
namespace {

using namespace dcb;

// A block unlike the defaults, so every change the string makes is visible.
DeviceControlBlock Start() {
  DeviceControlBlock b;
  b.baud_rate = 1200;
  b.byte_size = 7;
  b.parity = Parity::Even;
  b.stop_bits = StopBits::Two;
  b.flags = kBinary | kOutX | kInX | kOutCtsFlow | kOutDsrFlow | (kLineHandshake << kDtrControlShift) |
            (kLineHandshake << kRtsControlShift);
  return b;
}

constexpr uint32_t kFlowBits = kOutX | kInX | kOutCtsFlow | kOutDsrFlow;

struct Case {
  const char* mode;
  uint32_t baud;
  uint8_t data;
  Parity parity;
  StopBits stop;
  uint32_t flow;  // which of kFlowBits are set afterwards
  uint32_t dtr, rts;
};

TEST(ModeString, SettingsTable) {
  const Case cases[] = {
      // long form; flow control off unless asked for; DTR and RTS only when named
      {"baud=9600 parity=N data=8 stop=1", 9600, 8, Parity::None, StopBits::One, 0, kLineHandshake, kLineHandshake},
      {"BAUD=19200 PARITY=o DATA=7", 19200, 7, Parity::Odd, StopBits::Two, 0, kLineHandshake, kLineHandshake},
      {"COM1: baud=4800 xon=on dtr=on rts=hs", 4800, 7, Parity::Even, StopBits::Two, kOutX | kInX, kLineEnable,
       kLineHandshake},
      {"com12 baud=96 octs=on odsr=on dtr=off rts=tg", 9600, 7, Parity::Even, StopBits::Two, kOutCtsFlow | kOutDsrFlow,
       kLineDisable, kLineToggle},
      {"  parity=m   to=on  ", 1200, 7, Parity::Mark, StopBits::Two, 0, kLineHandshake, kLineHandshake},
      {"data=5 stop=1.5 parity=s", 1200, 5, Parity::Space, StopBits::OneAndHalf, 0, kLineHandshake, kLineHandshake},
      // baud 110 brings two stop bits unless the string names them
      {"baud=110 stop=1", 110, 7, Parity::Even, StopBits::One, 0, kLineHandshake, kLineHandshake},
      // short form: no suffix, x (XON/XOFF) and p (hardware handshake)
      {"9600,n,8,1", 9600, 8, Parity::None, StopBits::One, 0, kLineEnable, kLineEnable},
      {"COM2:96,E,7,2,x", 9600, 7, Parity::Even, StopBits::Two, kOutX | kInX, kLineEnable, kLineEnable},
      {"19200, o , 8 , 1 ,P", 19200, 8, Parity::Odd, StopBits::One, kOutCtsFlow | kOutDsrFlow, kLineHandshake,
       kLineHandshake},
      {"11", 110, 7, Parity::Even, StopBits::Two, 0, kLineEnable, kLineEnable},
      {"2400,,8", 2400, 8, Parity::Even, StopBits::Two, 0, kLineEnable, kLineEnable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    DeviceControlBlock b = Start();
    ASSERT_TRUE(ApplyModeString(c.mode, b));
    EXPECT_EQ(b.baud_rate, c.baud);
    EXPECT_EQ(b.byte_size, c.data);
    EXPECT_EQ(b.parity, c.parity);
    EXPECT_EQ(b.stop_bits, c.stop);
    EXPECT_EQ(b.flags & kFlowBits, c.flow);
    EXPECT_EQ(b.DtrControl(), c.dtr);
    EXPECT_EQ(b.RtsControl(), c.rts);
    EXPECT_TRUE(b.flags & kBinary);
  }
}

TEST(ModeString, FaultsLeaveTheBlockUnchanged) {
  const char* faults[] = {
      "",                      // nothing to set
      "COM1:",                 // a device name alone
      "baud=9600 speed=fast",  // unknown key
      "baud=9600 baud=4800",   // a key given twice
      "baud=abc",              // not a number
      "baud=0",                // no rate
      "parity=x",              // unknown parity
      "data=9",                // too many data bits
      "data=4",                // too few
      "stop=3",                // no such stop bits
      "data=8 stop=1.5",       // 1.5 stop bits only with 5 data bits
      "data=5 stop=2",         // 2 stop bits not with 5 data bits
      "xon=maybe",             // on or off only
      "dtr=tg",                // toggle is for RTS only
      "=9600",                 // a value without a key
      "baud=9600 9600,n,8,1",  // the two forms mixed
      "9600,n,8,1 xon=on",     // mixed the other way
      "9600,n,8,1,q",          // unknown handshake letter
      "9600,n,8,1,x,extra",    // too many fields
      ",n,8,1",                // the short form starts with the rate
      "96 00,n,8,1",           // blanks inside a field
  };
  for (const char* mode : faults) {
    SCOPED_TRACE(mode);
    DeviceControlBlock b = Start();
    EXPECT_FALSE(ApplyModeString(mode, b));
    EXPECT_EQ(b, Start());
  }
}

TEST(ModeString, BlockValidity) {
  DeviceControlBlock b;
  EXPECT_TRUE(IsValidControlBlock(b));
  b.xon_char = b.xoff_char;
  EXPECT_FALSE(IsValidControlBlock(b));
  b = DeviceControlBlock{};
  b.byte_size = 4;
  EXPECT_FALSE(IsValidControlBlock(b));
  b.byte_size = 5;
  b.stop_bits = StopBits::OneAndHalf;
  EXPECT_TRUE(IsValidControlBlock(b));
  b.baud_rate = 0;
  EXPECT_FALSE(IsValidControlBlock(b));
}

}  // namespace
}  // namespace morven::platform
