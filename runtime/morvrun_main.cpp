// morvrun: runs a compiled MORVEN program.
#include <optional>

#include "console/main_window.h"
#include "console/screen/text_screen.h"
#include "core/program/loader.h"
#include "core/program/main_loop.h"
#include "core/program/runtime_options.h"
#include "core/program/shutdown.h"
#include "debugger/session.h"
#include "platform/host_start.h"
#include "platform/posix/process/signals.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"
#include "platform/user/controls/control_classes.h"
#include "runtime/floor_hooks_installed.h"
#include "ui/dialog_template.h"

int main(int argc, char** argv) {
  using namespace morven;
  if (std::optional<int> exit_code = RunRuntimeOption(argc, argv)) return *exit_code;
  InstallFloorHooks();
  platform::InstallEndSignals();
  platform::StartAutomation();
  platform::InitGui(argc, argv);
  platform::SetAbortHandler([](int exit_code) { Shutdown(exit_code); });
  InitTextScreen();
  platform::RegisterControlClasses();
  RegisterDialogWindowClass();
  RegisterTemplateDialogClass();
  LoadProgram(argc, argv);
  debugger::StartDebuggerIfAsked();
  RunMainLoop();
}
