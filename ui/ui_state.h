#pragma once
// The state of the controls, dialogs and menus, in one place; defined in
// ui/ui_state.cpp. The runtime keeps no table of its controls (programs hold their
// handles), and the menu bar itself belongs to the main window (platform::GetMenu).
#include <array>
#include <cstdint>

#include "core/values/short_string.h"

namespace morven {

// The id the next numbered control gets (ControlIdCounter), 1000 at start. It only
// grows, also over a creation the system refused, so no id is ever given twice.
extern int32_t ControlIdCounter;

// Controls and "LDIALOG" dialogs made from now on are sent CurrentFont (command 0x76;
// ControlsTakeFont); off, they keep the system's font.
extern bool ControlsTakeFont;

// The button code after a message box; 1 confirmed, 2 cancelled after a dialog.
extern int32_t DialogResult;

// The text last confirmed in the input box.
extern ShortString InputBoxText;

// The text last chosen in the list box dialog or returned by the file-open dialog.
extern ShortString LastSelection;

// The list index of the item last selected in the list box dialog; only a selection
// changes it, so confirming without one keeps the previous value.
extern int32_t ListDialogIndex;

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

// Where the menu commands append their items.
extern MenuBuildState MenuBuild;

}  // namespace morven
