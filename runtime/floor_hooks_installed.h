#pragma once
// The floor's calls of the layers above it (core/floor_hooks.h), installed before a
// program is loaded: by morvrun's entry point, and by tests that run statements.
namespace morven {

void InstallFloorHooks();

}  // namespace morven
