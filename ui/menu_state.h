#pragma once
// The menus' share of the runtime state: where menu items go. The menu bar itself
// belongs to the main window (platform::GetMenu).
#include <array>
#include <cstdint>

namespace morven {

constexpr int32_t kMenuNestingLimit = 10;

struct MenuBuildState {
  // The menu that items and separators are appended to: the drop-down menu made
  // last, the innermost open submenu, or the context menu made last. A context menu
  // is gone after it was shown, and so appending fails until a new one is made.
  uint32_t current = 0;
  // The menus the open submenus were appended to, outermost first; depth of them are
  // in use. Nothing but the submenu commands changes depth: a new drop-down menu
  // while submenus are open leaves it.
  std::array<uint32_t, kMenuNestingLimit> stack{};
  int32_t depth = 0;
};

extern MenuBuildState MenuBuild;

}  // namespace morven
