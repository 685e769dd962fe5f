/*
 * Carries out the program's blocking waits, the single-message step, the one program timer and the
 * goodbye to a partner window. Each wait first clears the event fields it will test, calls
 * BeginProgramWait, then sleeps in WaitMessage; the window procedures, run while messages are
 * dispatched, set those fields and end the loop. The key waits then copy last_char into key_char.
 * The timer is always number 1 and keeps the window it was set on, so it can later be killed on
 * that same window.
 */
#include "console/wait_commands.h"

#include "console/event_state.h"
#include "console/main_window.h"
#include "console/message_pump.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"

namespace morven {
namespace {

constexpr uint32_t kTimerNumber = 1;
constexpr uint32_t kPartnerGoodbye = 993;

}  // namespace

void WaitKeyDownCommand() {
  LineHandled = true;
  // Cleared first so only a key pressed during this wait ends it.
  Events.last_key_down = 0;
  platform::BeginProgramWait();
  while (!KeyDownWaiting()) platform::WaitMessage();
  Events.key_char = Events.last_char;
}

void WaitCharCommand() {
  LineHandled = true;
  Events.last_char = 0;
  Events.last_key_down = 0;
  platform::BeginProgramWait();
  while (!CharWaiting() && !KeyDownWaiting()) platform::WaitMessage();
  // last_char was cleared above, so when a key down without a character ends the wait, key_char
  // becomes 0.
  Events.key_char = Events.last_char;
}

void WaitMouseCommand() {
  LineHandled = true;
  Events.right_button = Events.left_button = false;
  MenuCommand = 0;
  platform::BeginProgramWait();
  while (!RightDown() && !LeftDown() && MenuCommand == 0) platform::WaitMessage();
}

void WaitInputCommand() {
  LineHandled = true;
  // help_enabled is true only while this wait runs; it is reset below.
  Events.help_enabled = true;
  Events.right_button = Events.left_button = false;
  MenuCommand = 0;
  Events.timer_fired = false;
  Events.help_key = false;
  Events.left_child_click = Events.right_child_click = false;
  Events.last_char = 0;
  Events.last_key_down = 0;
  platform::BeginProgramWait();
  for (;;) {
    // paint_requested is not cleared above, so a repaint request already pending ends this wait at
    // once.
    if (KeyDownWaiting() || LeftDown() || CharWaiting() || RightDown() || LeftChild() || RightChild() ||
        Events.paint_requested || Events.timer_fired || MenuCommand != 0)
      break;
    platform::WaitMessage();
  }
  Events.key_char = Events.last_char;
  Events.help_enabled = false;
}

void WaitOneMessageCommand() {
  LineHandled = true;
  platform::Message m = platform::GetMessage();
  if (Tracing(TraceChannel::kMessages)) TraceMessage(m);
  Events.last_message = LastMessageState{m.window, m.number, m.wparam, m.lparam};
  platform::TranslateMessage(m);
  platform::DispatchMessage(m);
}

void StartTimerCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindAny);
  // The old timer is killed on the window it was set on, which may differ from the current main
  // window.
  if (Events.timer_running) platform::KillTimer(Events.timer_window, kTimerNumber);
  uint32_t window = MainWindowExists() ? MainWindow.handle : 0;
  // The interval is cast to unsigned, so -1 becomes 4294967295 milliseconds.
  platform::SetTimer(window, kTimerNumber, static_cast<uint32_t>(IntValue));
  Events.timer_running = true;
  Events.timer_window = window;
}

void StopTimerCommand() {
  LineHandled = true;
  if (Events.timer_running) {
    platform::KillTimer(Events.timer_window, kTimerNumber);
    Events.timer_running = false;
  } else {
    // Stopping with no timer running only warns; it does not stop the program.
    RunWarning(250, "KILLTIMER");
  }
}

void EndPartnerCommand() {
  LineHandled = true;
  // The goodbye carries the main window's handle as wparam.
  platform::PostMessage(platform::Message{Events.partner_window, kPartnerGoodbye, MainWindow.handle, 0});
  Events.partner_window = 0;
}

}  // namespace morven
