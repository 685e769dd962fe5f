#pragma once
// The three dispatch tables, made from the registration lists (core/command_list.h,
// core/function_list.h, core/system_variable_list.h) and handed to the floor at start.
#include "core/floor_hooks.h"

namespace morven {

void InstallDispatchTables(FloorHooks& hooks);

}  // namespace morven
