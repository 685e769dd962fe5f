#pragma once
// Other programs' top-level windows on the X server: listed top first, titled,
// activated.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/host_desktop.h"

namespace morven::platform::x11 {

std::vector<HostTopLevel> TopLevelWindows();
bool WindowExists(uint64_t id);
std::string WindowTitle(uint64_t id);
bool Activate(uint64_t id);
bool FocusInOtherProgram();

}  // namespace morven::platform::x11
