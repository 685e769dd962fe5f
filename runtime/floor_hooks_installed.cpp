#include "runtime/floor_hooks_installed.h"

#include "console/event_state.h"
#include "console/main_window.h"
#include "console/message_pump.h"
#include "core/registration/floor_hooks.h"
#include "functions/dispatcher.h"
#include "functions/system_variables.h"
#include "runtime/dispatch_tables.h"

namespace morven {

void InstallFloorHooks() {
  Hooks.call_function = CallFunction;
  Hooks.read_system_variable = ReadSystemVariable;
  Hooks.pump_messages = PumpMessages;
  Hooks.before_statement = AgeMenuCommand;
  Hooks.after_box = RefreshMainWindowAfterBox;
  InstallDispatchTables(Hooks);
}

}  // namespace morven
