#include "platform/automation/automation_drivers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/automation/scripted_user.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"
#include "platform/user/clipboard.h"
#include "platform/user/host_desktop.h"
#include "platform/user/input/user_driver.h"
#include "platform/user/input/user_input.h"
#include "platform/user/window_driver.h"

namespace morven::platform {
namespace {

// ---- The headless display ----

// MORVEN_SCREEN=WxH, else 1024 x 768; a malformed value ends the run (exit code 3).
DisplayInfo ReadScreenSetting() {
  DisplayInfo display;
  const char* screen = std::getenv("MORVEN_SCREEN");
  if (screen == nullptr || *screen == '\0') return display;
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(screen, "%dx%d%c", &w, &h, &tail) != 2 || w < 8 || h < 15 || w > 16384 || h > 16384) {
    Diagnose("MORVEN_SCREEN must be WIDTHxHEIGHT, not %s", screen);
    EndProcess(3);
  }
  display.width = w;
  display.height = h;
  return display;
}

DisplayInfo HeadlessDisplay() {
  static const DisplayInfo display = ReadScreenSetting();
  return display;
}

// The toolkit's driver with the headless display: windows are made as on a desktop,
// but the screen is the one the contract names and no pointer is shown.
WindowDriver g_headless_window_driver;

// ---- Nobody: the user of a headless run once the script is exhausted ----

bool g_closed_by_exhaustion = false;

const UserDriver kNobody{
    [](std::string_view, std::string_view, uint32_t, const std::vector<int32_t>&, int32_t default_button) {
      return default_button;
    },
    [](uint32_t, uint32_t, int32_t, int32_t, const std::function<bool(uint32_t)>&) -> std::optional<uint32_t> {
      return std::nullopt;
    },
    [](FileDialogKind, std::string_view, std::string_view, std::string_view) -> std::optional<FileChoice> {
      return std::nullopt;
    },
    [] { return OwnDialogTurn::Of(OwnDialogTurn::Kind::Cancel); },
    [] {
      // Nobody will ever act: close, and if the program still waits, end the run.
      if (g_closed_by_exhaustion) AbortRun(255);
      g_closed_by_exhaustion = true;
      CloseMainWindowAsUser();
    },
};

}  // namespace

void InstallAutomationDrivers() {
  if (IsHeadless()) {
    g_headless_window_driver = CurrentWindowDriver();
    g_headless_window_driver.display = HeadlessDisplay;
    g_headless_window_driver.show_pointer = [](bool) {};
    SetWindowDriver(&g_headless_window_driver);
    // Nothing leaks to or from a desktop: the run keeps a clipboard of its own, and
    // only the runtime's own windows exist.
    SetHostClipboard(nullptr);
    SetHostDesktop(nullptr);
  }
  SetUserDriver(&ScriptedUser(IsHeadless() ? kNobody : HostPerson()));
}

}  // namespace morven::platform
