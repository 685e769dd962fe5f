#pragma once
// Menus: menu bars and pop-up menus behind handles, as Windows' menu functions see
// them. An item has a command identifier, a text (Windows-1252, "&" before the
// mnemonic letter) and state flags; a pop-up item opens a submenu. The host shows a
// window's menu bar from this data (HostView::ShowMenu), where choosing an item posts
// WM_COMMAND with the identifier and lParam 0, and a pop-up menu through the window
// driver.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morven::platform {

// Item flags as programs give them (MF_...). Grey and disabled both refuse the item;
// grey also draws it greyed.
constexpr uint32_t kMfByCommand = 0x0000;
constexpr uint32_t kMfGrayed = 0x0001;
constexpr uint32_t kMfDisabled = 0x0002;
constexpr uint32_t kMfChecked = 0x0008;
constexpr uint32_t kMfPopup = 0x0010;
constexpr uint32_t kMfByPosition = 0x0400;
constexpr uint32_t kMfSeparator = 0x0800;

struct MenuItem {
  uint32_t id = 0;       // the command identifier; a pop-up item's is its submenu
  std::string text;      // Windows-1252
  uint32_t flags = 0;    // kMfGrayed, kMfDisabled, kMfChecked, kMfPopup, kMfSeparator
  uint32_t submenu = 0;  // with kMfPopup: the menu it opens
};

// A menu bar (CreateMenu) or a pop-up menu (CreatePopupMenu): 0 when out of handles.
uint32_t CreateMenu();
uint32_t CreatePopupMenu();
bool IsMenu(uint32_t menu);
// Destroys the menu and the submenus it holds.
bool DestroyMenu(uint32_t menu);

// The items of a menu in order; empty for a handle that is no menu.
std::vector<MenuItem> MenuItems(uint32_t menu);

// Appends an item; with kMfPopup `id_or_submenu` is the submenu's handle. False when
// the menu or the submenu is no menu.
bool AppendMenu(uint32_t menu, uint32_t flags, uint32_t id_or_submenu, std::string_view text);
// Inserts before the item found by `where` (an identifier, or a position with
// kMfByPosition); a position past the end appends, an identifier not found fails.
bool InsertMenu(uint32_t menu, uint32_t where, uint32_t flags, uint32_t id_or_submenu, std::string_view text);
// CheckMenuItem and EnableMenuItem: the item's state before (kMfChecked, or kMfGrayed
// and kMfDisabled), or -1 when there is no such item. `how` holds kMfByPosition or not
// and the new state bits. By identifier the submenus are searched too.
int32_t CheckMenuItem(uint32_t menu, uint32_t where, uint32_t how);
int32_t EnableMenuItem(uint32_t menu, uint32_t where, uint32_t how);
// Removes the item; DeleteMenu also destroys the submenu it opens, RemoveMenu leaves
// it alive. False when there is no such item.
bool RemoveMenu(uint32_t menu, uint32_t where, uint32_t how);
bool DeleteMenu(uint32_t menu, uint32_t where, uint32_t how);

// The menu bar of a window: SetMenu attaches it (0 detaches), which changes the
// window's frame and so its client size; DrawMenuBar shows the data as it now is.
bool SetMenu(uint32_t window, uint32_t menu);
uint32_t GetMenu(uint32_t window);
void DrawMenuBar(uint32_t window);

// The runtime's own menu resources: "LEER" (one item, the byte 0xA9, command
// kLeerMenuCommand). A new menu from the resource, or 0 when there is none of that
// name; `number` names a resource by its numeric identifier.
uint32_t LoadMenu(std::string_view name);
uint32_t LoadMenu(int32_t number);

// Shows the pop-up menu at the window's client point and lets the user choose, or
// takes the choice from the script (a "menu ID" line chooses, "cancel" or none
// dismisses). The chosen identifier, or nothing when dismissed (Windows'
// TPM_RETURNCMD: the caller delivers the command). Logged as the "menu" event.
std::optional<uint32_t> TrackPopupMenu(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y);

}  // namespace morven::platform
