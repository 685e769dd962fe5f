#pragma once
// The floor's calls of the layers above it and its dispatch tables (core/registration/floor_hooks.h),
// installed before a program is loaded: by morvrun's entry point, and by tests that
// run statements or look handlers up.
namespace morven {

void InstallFloorHooks();

}  // namespace morven
