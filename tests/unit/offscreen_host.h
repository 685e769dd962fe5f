#pragma once
// Unit tests that need real windows and pictures run on the toolkit's offscreen
// platform, as a headless run does.
#include <cstdlib>

#include "platform/automation/automation.h"
#include "platform/qt/gui_app.h"

namespace morven::platform {

inline void StartOffscreenHost() {
  setenv("MORVEN_HEADLESS", "1", 1);
  StartAutomation();
  InitGui(0, nullptr);
}

}  // namespace morven::platform
