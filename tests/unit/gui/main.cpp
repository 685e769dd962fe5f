// Unit tests that need real windows and pictures: they run on the toolkit's offscreen
// platform, as a headless run does, and end the way morvrun ends — without tearing
// down the toolkit, whose objects live as long as the process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host_start.h"
#include "platform/posix/process/process.h"
#include "platform/run/automation_contract.h"
#include "platform/user/controls/control_classes.h"
#include "runtime/floor_hooks_installed.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("MORVEN_HEADLESS", "1", 1);
  morven::platform::StartAutomation();
  morven::platform::InitGui(argc, argv);
  morven::platform::RegisterControlClasses();
  morven::InstallFloorHooks();
  morven::platform::ExitProcessNow(RUN_ALL_TESTS());
}
