#pragma once
// The menu commands: the main window's menu bar, its drop-down menus and submenus,
// context menus, and changes of items found by their identifiers.

namespace morven {

void LoadMenuCommand();       // 0x49: module, name
void InsertMenuCommand();     // 0x61: existing identifier, new identifier, text
void CheckMenuCommand();      // 0x62: identifier, state
void EnableMenuCommand();     // 0x63: identifier, mode
void RemoveMenuCommand();     // 0x64: identifier
void MenuBarItemCommand();    // 0x94: identifier, text
void ContextMenuCommand();    // 0x95
void MenuItemCommand();       // 0x96: identifier, text
void MenuSeparatorCommand();  // 0x97
void TrackMenuCommand();      // 0x98: x, y
void PopupCommand();          // 0x99: text
void SubPopupCommand();       // 0x9A: text
void EndSubPopupCommand();    // 0x9B

}  // namespace morven
