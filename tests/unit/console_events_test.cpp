// The event state as the main window's procedure leaves it.
#include <gtest/gtest.h>

#include "console/event_state.h"
#include "console/wait_commands.h"
#include "console/window_procedure.h"
#include "core/program/program_state.h"
#include "platform/user/message_queue.h"

namespace morven {
namespace {

// Each test starts with a fresh value-initialized global Events and MenuCommand set to zero. Both
// window procedures write into this shared state, so anything a previous test left behind would
// otherwise leak into the next one.
class EventStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events = EventState{};
    MenuCommand = 0;
  }
  // Wraps the message number and parameters into a platform::Message for window 0 and returns
  // whatever MainWindowProcedure returns.
  static int32_t Send(uint32_t number, uint32_t wparam, int32_t lparam = 0) {
    return MainWindowProcedure(platform::Message{0, number, wparam, lparam});
  }
};

TEST_F(EventStateTest, KeyBufferKeepsSixtyFourCodes) {
  // Seventy pushes against a 64-code buffer, cycling through 26 letters, so the code expected in
  // any slot i is 'a' + i % 26.
  for (int i = 0; i < 70; ++i) PushKey(static_cast<uint8_t>('a' + i % 26));
  EXPECT_EQ(Events.key_count, 64);
  // Slot 63 holds push number 63, 'a' + 11. This shows that the first 64 codes are kept and the
  // six later ones are dropped.
  EXPECT_EQ(Events.key_buffer[63], 'a' + 63 % 26);
  EXPECT_EQ(Events.last_char, 'a' + 69 % 26);  // still set for the dropped ones
  // A pushed code of 0 is recorded as last_char 1, not 0.
  PushKey(0);
  EXPECT_EQ(Events.last_char, 1);
}

TEST_F(EventStateTest, HelpKeyOnlyWhileTheGeneralWaitRuns) {
  // Code 5 sets help_key only while help_enabled is true. Any other key pushed afterwards clears
  // it again.
  PushKey(5);
  EXPECT_FALSE(Events.help_key);
  Events.help_enabled = true;
  PushKey(5);
  EXPECT_TRUE(Events.help_key);
  PushKey('x');
  EXPECT_FALSE(Events.help_key);
}

TEST_F(EventStateTest, MessagesBecomeEvents) {
  // A key-down keeps only the low byte of wparam, so 0x1234 becomes 0x34.
  Send(platform::kWmKeyDown, 0x1234);
  EXPECT_EQ(Events.last_key_down, 0x34);
  Send(platform::kWmChar, 'q');
  EXPECT_EQ(Events.last_char, 'q');
  // The coordinates come back as 16-bit fields, so x = 70000 is stored as 70000 & 0xFFFF = 4464.
  Send(platform::kWmMouseMove, 0, platform::PointParam(70000, 5));
  EXPECT_EQ(Events.mouse_x, 70000 & 0xFFFF);
  EXPECT_EQ(Events.mouse_y, 5);
  Send(platform::kWmRButtonDown, platform::kMkRButton, platform::PointParam(1, 2));
  EXPECT_TRUE(Events.right_button);
  // A left press clears right_button, so at most one button flag reflects the latest press.
  Send(platform::kWmLButtonDown, platform::kMkLButton, platform::PointParam(3, 4));
  EXPECT_TRUE(Events.left_button);
  EXPECT_FALSE(Events.right_button);
  // Only timer number 1 sets timer_fired. Whatever the timer, last_message records the latest
  // message.
  Send(platform::kWmTimer, 2);
  EXPECT_FALSE(Events.timer_fired);
  Send(platform::kWmTimer, 1);
  EXPECT_TRUE(Events.timer_fired);
  EXPECT_EQ(Events.last_message.number, platform::kWmTimer);
}

TEST_F(EventStateTest, CommandsFromMenusAndControls) {
  struct Case {
    uint32_t wparam;
    int32_t lparam;
    int16_t menu_command;
  };
  const Case cases[] = {
      {7, 0, 7}, {32767, 0, 255}, {0xF060, 0, -4000}, {0x000203E8, 0x55, -1000}, {0x000103E8, 0x55, -1000},
  };
  for (const Case& c : cases) {
    // mouse_x is preset to 9 so the check below can show two things: a command with lparam 0
    // resets it to 0, and one with a nonzero lparam leaves it alone.
    Events.mouse_x = 9;
    Send(platform::kWmCommand, c.wparam, c.lparam);
    EXPECT_EQ(MenuCommand, c.menu_command) << c.wparam;
    EXPECT_EQ(Events.focus_window, static_cast<uint32_t>(c.lparam));
    EXPECT_EQ(Events.mouse_x, c.lparam == 0 ? 0 : 9);
  }
}

TEST_F(EventStateTest, ChildClicks) {
  // wparam carries the child's message and lparam the click point. A later right click clears the
  // left flag, just as with direct button presses.
  Send(platform::kWmParentNotify, platform::kWmLButtonDown, platform::PointParam(11, 12));
  EXPECT_TRUE(Events.left_child_click);
  EXPECT_EQ(Events.mouse_x, 11);
  Send(platform::kWmParentNotify, platform::kWmRButtonDown, platform::PointParam(13, 14));
  EXPECT_TRUE(Events.right_child_click);
  EXPECT_FALSE(Events.left_child_click);
}

TEST_F(EventStateTest, DialogWindowCommandsBecomeKeys) {
  struct Case {
    uint32_t wparam;
    int32_t lparam;
    uint8_t key;  // 0: no key
  };
  const Case cases[] = {
      {1, 0, 13},           // Enter without a default button
      {0x0102, 0, 2},       // Escape: only the low byte counts
      {0x03E8, 0x55, 255},  // a button click
      {0x000103E8, 0x55, 1},
      {0x00020000, 0x55, 0},  // other notifications: nothing
  };
  for (const Case& c : cases) {
    // Reset per case, because key_count and key_buffer accumulate across pushes and the checks
    // expect at most one key.
    Events = EventState{};
    // The dialog procedure records the message's window, 0x777, as dialog_window.
    platform::Message m{0x777, platform::kWmCommand, c.wparam, c.lparam};
    EXPECT_EQ(DialogWindowProcedure(m), 0);
    EXPECT_EQ(Events.dialog_window, 0x777u);
    EXPECT_EQ(Events.key_count, c.key == 0 ? 0 : 1) << c.wparam;
    if (c.key != 0) {
      EXPECT_EQ(Events.key_buffer[0], c.key) << c.wparam;
    }
  }
  // A timer message sent to the dialog procedure sets timer_fired just as it does for the main
  // window.
  Events = EventState{};
  DialogWindowProcedure(platform::Message{0x777, platform::kWmTimer, 1, 0});
  EXPECT_TRUE(Events.timer_fired);
  EXPECT_EQ(Events.last_message.number, platform::kWmTimer);
}

TEST_F(EventStateTest, PartnerProtocol) {
  // Message 996 stores its wparam as partner_window. EndPartnerCommand then sets LineHandled,
  // clears partner_window and posts message 993 to the former partner, where PeekMessage with true
  // picks it up.
  Send(996, 4321);
  EXPECT_EQ(Events.partner_window, 4321u);
  EndPartnerCommand();
  EXPECT_TRUE(LineHandled);
  EXPECT_EQ(Events.partner_window, 0u);
  platform::Message m;
  ASSERT_TRUE(platform::PeekMessage(m, true));
  EXPECT_EQ(m.window, 4321u);
  EXPECT_EQ(m.number, 993u);
}

}  // namespace
}  // namespace morven
