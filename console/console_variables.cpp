// The system variables of the main window and the event state.
#include "core/registration/system_variable_readers.h"

#include "console/event_state.h"
#include "console/main_window.h"
#include "console/message_pump.h"
#include "core/values/registers.h"
#include "core/values/wrapping.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

// 1 for the left button, else 2 for the right one, else 0, after letting messages
// through.
int32_t MouseButtons(bool clear) {
  // Pumping first means that a click still in the queue is counted before the buttons are read.
  PumpMessages();
  // Left wins when both flags are set, so both buttons down reads 1.
  int32_t state = Events.left_button ? 1 : Events.right_button ? 2 : 0;
  // Only the reading variant clears both flags; MouseState leaves them for the next read.
  if (clear) Events.left_button = Events.right_button = false;
  return state;
}

// Read and clear: a flag set once reads 1 on the next read and 0 after that, until something sets
// it again.
int32_t TakeFlag(bool& flag) {
  int32_t value = flag ? 1 : 0;
  flag = false;
  return value;
}

// Reinterprets the 32-bit handle bits as signed, so handles above 0x7FFFFFFF read as negative
// numbers.
int32_t Handle(uint32_t handle) { return static_cast<int32_t>(handle); }

}  // namespace

void MouseXVariable() { IntValue = Events.mouse_x; }
void MouseYVariable() { IntValue = Events.mouse_y; }
void MouseButtonVariable() { IntValue = MouseButtons(true); }
void MenuCommandVariable() { IntValue = MenuCommand; }
void KeyCharVariable() { IntValue = Events.key_char; }
void KeyDownVariable() { IntValue = Events.last_key_down; }
void TargetDcVariable() { IntValue = Handle(TargetContext); }
void MirrorDcVariable() { IntValue = Handle(MirrorContext); }
// Reads 0 unless created is set, so the program sees no handle before creation or after
// destruction.
void MainWindowVariable() { IntValue = Handle(MainWindowExists() ? MainWindow.handle : 0); }
void WindowTopVariable() { IntValue = platform::WindowRect(MainWindow.handle).top; }
void WindowBottomVariable() { IntValue = platform::WindowRect(MainWindow.handle).bottom; }
void WindowLeftVariable() { IntValue = platform::WindowRect(MainWindow.handle).left; }
void WindowRightVariable() { IntValue = platform::WindowRect(MainWindow.handle).right; }

void FocusWindowVariable() {
  int32_t focus = Handle(platform::GetFocus());
  // While F1 ended the general wait, the focus handle goes through WrapNeg so the program can tell
  // the help key from a click.
  IntValue = Events.help_key ? WrapNeg(focus) : focus;  // a handle is any 32-bit value
}

void ScreenWidthVariable() { IntValue = platform::DisplayWidth(); }
void ScreenHeightVariable() { IntValue = platform::DisplayHeight(); }
void DesktopVariable() { IntValue = Handle(platform::DesktopWindow()); }
void InputSeenVariable() { IntValue = TakeFlag(Events.input_seen); }
void MouseStateVariable() { IntValue = MouseButtons(false); }

void MessageWaitingVariable() {
  platform::Message m;
  // The pump passes true and removes messages as it drains them; this call passes false and only
  // looks at the waiting message.
  bool waiting = platform::PeekMessage(m, false);
  // last_message changes only when a message is waiting; otherwise the message variables keep the
  // previous one.
  if (waiting) Events.last_message = LastMessageState{m.window, m.number, m.wparam, m.lparam};
  IntValue = waiting ? 1 : 0;
}

void MessageWindowVariable() { IntValue = Handle(Events.last_message.window); }
void MessageNumberVariable() { IntValue = static_cast<int32_t>(Events.last_message.number); }
// wParam and lParam are returned in LongValue, while the other message fields go to IntValue.
void MessageWParamVariable() { LongValue = static_cast<int32_t>(Events.last_message.wparam); }
void MessageLParamVariable() { LongValue = Events.last_message.lparam; }
void ColorDepthVariable() { IntValue = platform::DisplayBitsPerPixel(); }
void FontHandleVariable() { IntValue = static_cast<int32_t>(CurrentFont); }
void PartnerWindowVariable() { LongValue = Handle(Events.partner_window); }
// The module's load address ends in a zero byte.
void InstanceVariable() { IntValue = 0; }
// Timer and paint flags are read and cleared, so each tick or paint request is seen once.
void TimerFiredVariable() { IntValue = TakeFlag(Events.timer_fired); }
void PaintRequestedVariable() { IntValue = TakeFlag(Events.paint_requested); }

}  // namespace morven
