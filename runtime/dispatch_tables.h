#pragma once
// The three dispatch tables, made from the registration lists (core/registration/command_list.h,
// core/registration/function_list.h, core/registration/system_variable_list.h) and handed to the floor at start.
#include "core/registration/floor_hooks.h"

namespace morven {

void InstallDispatchTables(FloorHooks& hooks);

}  // namespace morven
