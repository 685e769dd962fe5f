#include "console/message_pump.h"

#include "console/event_state.h"
#include "console/main_window.h"
#include "core/program/shutdown.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

bool g_halting = false;

bool IsInputMessage(uint32_t number) {
  return (number >= platform::kWmKeyDown && number <= platform::kWmLastKeyboard) ||
         (number >= platform::kWmMouseMove && number <= platform::kWmLastMouse);
}

// Dialog keyboard navigation: with DialogNavigation the main window is offered the
// message first, then the runtime dialog window that received a message last.
bool TakenByDialogNavigation(const platform::Message& m) {
  if (MainWindow.dialog_navigation && platform::IsDialogMessage(MainWindow.handle, m)) return true;
  return Events.dialog_window != 0 && platform::IsDialogMessage(Events.dialog_window, m);
}

}  // namespace

void PumpMessages() {
  if (platform::TakeKeyPress(platform::kVkF1)) PushKey(5);
  platform::Message m;
  while (platform::PeekMessage(m, true)) {
    if (IsInputMessage(m.number)) Events.input_seen = true;
    if (m.number == platform::kWmQuit) {
      Halt(255);
      continue;
    }
    if (TakenByDialogNavigation(m)) continue;
    bool system_key = m.number == platform::kWmSysKeyDown;
    bool system_command = m.number == platform::kWmSysCommand;
    if (((system_key || system_command) && MainWindow.sys_keys_as_commands) ||
        (system_command && MainWindow.sys_menu_as_commands)) {
      m.number = platform::kWmCommand;
      m.lparam = 0;
      m.wparam &= 0xFFFFu;
      m.character = -1;
    }
    platform::TranslateMessage(m);
    platform::DispatchMessage(m);
  }
}

void Halt(int exit_code) {
  if (g_halting) return;
  g_halting = true;
  if (MainWindowExists()) {
    platform::SetWindowText(MainWindow.handle, MainWindow.title.View());
    while (MainWindowExists()) {
      platform::WaitMessage();
      PumpMessages();
    }
  }
  Shutdown(exit_code);
}

}  // namespace morven
