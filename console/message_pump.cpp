/*
 * Drains the window message queue at the moments the program allows it, and ends the run.
 * PumpMessages takes every waiting message and traces it when the messages channel is on. It marks
 * input, turns a quit message into Halt and lets dialog navigation take keys. It rewrites system
 * keys or commands as menu commands when the window options ask for it, and dispatches the rest to
 * the window procedures. Halt keeps pumping until the user closes the main window, then shuts
 * down; g_halting keeps Halt from running twice.
 */
#include "console/message_pump.h"

#include <cstdio>
#include <string>

#include "console/event_state.h"
#include "console/main_window.h"
#include "core/program/shutdown.h"
#include "core/tracing/trace_events.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

// Set by the first Halt and never cleared, so a Halt reached from the pump inside Halt returns at
// once.
bool g_halting = false;

bool IsInputMessage(uint32_t number) {
  // Both ranges are inclusive: keyboard messages from key-down to the last keyboard message, and
  // mouse messages from mouse-move to the last mouse message.
  return (number >= platform::kWmKeyDown && number <= platform::kWmLastKeyboard) ||
         (number >= platform::kWmMouseMove && number <= platform::kWmLastMouse);
}

// Dialog keyboard navigation: with DialogNavigation the main window is offered the
// message first, then the runtime dialog window that received a message last.
bool TakenByDialogNavigation(const platform::Message& m) {
  // The main window is offered the message only with DialogNavigation on; the runtime dialog
  // window is offered it whenever one has seen a message.
  if (MainWindow.dialog_navigation && platform::IsDialogMessage(MainWindow.handle, m)) return true;
  return Events.dialog_window != 0 && platform::IsDialogMessage(Events.dialog_window, m);
}

}  // namespace

namespace {

// The names of the messages programs see, for the trace.
struct MessageName {
  uint32_t number;
  const char* name;
};
// Numbers missing from this table are traced in hex instead.
constexpr MessageName kMessageNames[] = {
    {platform::kWmNull, "WM_NULL"},
    {platform::kWmCreate, "WM_CREATE"},
    {platform::kWmDestroy, "WM_DESTROY"},
    {platform::kWmMove, "WM_MOVE"},
    {platform::kWmSize, "WM_SIZE"},
    {platform::kWmSetFocus, "WM_SETFOCUS"},
    {platform::kWmKillFocus, "WM_KILLFOCUS"},
    {platform::kWmEnable, "WM_ENABLE"},
    {platform::kWmSetText, "WM_SETTEXT"},
    {platform::kWmGetText, "WM_GETTEXT"},
    {platform::kWmGetTextLength, "WM_GETTEXTLENGTH"},
    {platform::kWmPaint, "WM_PAINT"},
    {platform::kWmClose, "WM_CLOSE"},
    {platform::kWmQuit, "WM_QUIT"},
    {platform::kWmGetMinMaxInfo, "WM_GETMINMAXINFO"},
    {platform::kWmSetFont, "WM_SETFONT"},
    {platform::kWmGetFont, "WM_GETFONT"},
    {platform::kWmNcCreate, "WM_NCCREATE"},
    {platform::kWmNcDestroy, "WM_NCDESTROY"},
    {platform::kWmKeyDown, "WM_KEYDOWN"},
    {platform::kWmKeyUp, "WM_KEYUP"},
    {platform::kWmChar, "WM_CHAR"},
    {platform::kWmSysKeyDown, "WM_SYSKEYDOWN"},
    {platform::kWmSysKeyUp, "WM_SYSKEYUP"},
    {platform::kWmSysChar, "WM_SYSCHAR"},
    {platform::kWmCommand, "WM_COMMAND"},
    {platform::kWmSysCommand, "WM_SYSCOMMAND"},
    {platform::kWmTimer, "WM_TIMER"},
    {platform::kWmHScroll, "WM_HSCROLL"},
    {platform::kWmVScroll, "WM_VSCROLL"},
    {platform::kWmMouseMove, "WM_MOUSEMOVE"},
    {platform::kWmLButtonDown, "WM_LBUTTONDOWN"},
    {platform::kWmLButtonUp, "WM_LBUTTONUP"},
    {platform::kWmRButtonDown, "WM_RBUTTONDOWN"},
    {platform::kWmRButtonUp, "WM_RBUTTONUP"},
    {platform::kWmParentNotify, "WM_PARENTNOTIFY"},
    {platform::kWmCut, "WM_CUT"},
    {platform::kWmCopy, "WM_COPY"},
    {platform::kWmPaste, "WM_PASTE"},
    {platform::kWmClear, "WM_CLEAR"},
};

}  // namespace

void TraceMessage(const platform::Message& m) {
  std::string name;
  for (const MessageName& known : kMessageNames)
    if (known.number == m.number) name = known.name;
  char text[96];
  if (name.empty()) {
    // An unnamed message is shown as its number with at least four hex digits, so 0x400 prints as
    // 0x0400.
    std::snprintf(text, sizeof text, "0x%04X", m.number);
    name = text;
  }
  std::snprintf(text, sizeof text, " window %u wParam 0x%X lParam 0x%X", m.window, m.wparam,
                static_cast<uint32_t>(m.lparam));
  TraceEvent(TraceChannel::kMessages, name + text);
}

void PumpMessages() {
  // The F1 press is taken before the queue is drained, so its code 5 enters the key buffer ahead
  // of any keys still queued.
  if (platform::TakeKeyPress(platform::kVkF1)) PushKey(5);
  platform::Message m;
  while (platform::PeekMessage(m, true)) {
    if (Tracing(TraceChannel::kMessages)) TraceMessage(m);
    // Input is marked before quit and dialog handling, so a key that a dialog takes still sets
    // input_seen.
    if (IsInputMessage(m.number)) Events.input_seen = true;
    if (m.number == platform::kWmQuit) {
      // Inside Halt this call returns at once; the quit message is then dropped and draining goes
      // on.
      Halt(255);
      continue;
    }
    if (TakenByDialogNavigation(m)) continue;
    bool system_key = m.number == platform::kWmSysKeyDown;
    bool system_command = m.number == platform::kWmSysCommand;
    // With sys_keys_as_commands, system key-downs and system commands are both rewritten; with
    // only sys_menu_as_commands, only system commands are.
    if (((system_key || system_command) && MainWindow.sys_keys_as_commands) ||
        (system_command && MainWindow.sys_menu_as_commands)) {
      m.number = platform::kWmCommand;
      m.lparam = 0;
      // wParam keeps its low 16 bits as the command id, and an lParam of 0 makes the message read
      // as a menu command rather than a control notification.
      m.wparam &= 0xFFFFu;
      m.character = -1;
    }
    // Translation comes before dispatch, so key-downs also produce their character messages.
    platform::TranslateMessage(m);
    platform::DispatchMessage(m);
  }
}

void Halt(int exit_code) {
  if (g_halting) return;
  g_halting = true;
  if (MainWindowExists()) {
    platform::SetWindowText(MainWindow.handle, MainWindow.title.View());
    // Each pass blocks until a message arrives, then drains the queue; the loop ends only once
    // MainWindowExists turns false.
    while (MainWindowExists()) {
      platform::WaitMessage();
      PumpMessages();
    }
  }
  // Without a window this is reached at once.
  Shutdown(exit_code);
}

}  // namespace morven
