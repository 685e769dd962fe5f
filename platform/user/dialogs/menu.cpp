/*
 * Keeps menus as records in the handle table, each a list of items, and offers creation, editing,
 * state changes, attachment to windows and a pop-up choice answered by the user driver. Items are
 * found by position within one menu or by identifier across its submenu tree; pop-up items refer
 * to other menus by handle, so destroying a menu destroys its submenus too. The only menu that can
 * be loaded is "LEER", built when it is loaded. Each pop-up choice is logged as a JSON event.
 */
#include "platform/user/dialogs/menu.h"

#include "platform/handles.h"
#include "platform/name_match.h"
#include "platform/run/automation_contract.h"
#include "platform/user/input/user_driver.h"
#include "platform/user/windows/window_record.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

// Owned through the handle table and deleted only by DestroyMenu.
struct MenuRecord {
  bool bar = false;  // a menu bar rather than a pop-up menu
  std::vector<MenuItem> items;
};

MenuRecord* FindMenu(uint32_t menu) { return static_cast<MenuRecord*>(FindHandle(menu, HandleKind::Menu)); }

// When the handle table refuses the record (handle 0), the record is freed and 0 returned.
uint32_t NewMenu(bool bar) {
  auto* m = new MenuRecord{bar, {}};
  uint32_t handle = NewHandle(HandleKind::Menu, m);
  if (handle == 0) delete m;
  return handle;
}

// Where an item lives: its menu and its index there.
struct ItemPlace {
  MenuRecord* menu = nullptr;
  size_t index = 0;
};

// By position: only this menu. By identifier: this menu first, then the submenus,
// depth first, as Windows searches; a pop-up item is found by its submenu's handle.
std::optional<ItemPlace> FindItem(MenuRecord& m, uint32_t where, bool by_position, int depth = 0) {
  // A position is checked against this menu's own items alone; submenus are never entered.
  if (by_position) {
    if (where >= m.items.size()) return std::nullopt;
    return ItemPlace{&m, where};
  }
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& item = m.items[i];
    if ((item.flags & kMfSeparator) != 0) continue;
    if ((item.flags & kMfPopup) != 0 ? item.submenu == where : item.id == where) return ItemPlace{&m, i};
  }
  // A menu that holds itself must not loop forever.
  if (depth > 32) return std::nullopt;
  // Beyond depth 32 a menu's own items are still searched, but no deeper submenu is.
  for (MenuItem& item : m.items) {
    if ((item.flags & kMfPopup) == 0) continue;
    if (MenuRecord* sub = FindMenu(item.submenu))
      if (auto found = FindItem(*sub, where, false, depth + 1)) return found;
  }
  return std::nullopt;
}

// Only the five state and kind bits are kept, so a by-position bit is dropped. A pop-up whose
// handle is not a menu yields nothing, and a pop-up item's id holds the submenu handle too.
std::optional<MenuItem> MakeItem(uint32_t flags, uint32_t id_or_submenu, std::string_view text) {
  MenuItem item;
  item.flags = flags & (kMfGrayed | kMfDisabled | kMfChecked | kMfPopup | kMfSeparator);
  if ((flags & kMfPopup) != 0) {
    if (FindMenu(id_or_submenu) == nullptr) return std::nullopt;
    item.submenu = id_or_submenu;
  }
  item.id = id_or_submenu;
  // Separators carry no text.
  if ((flags & kMfSeparator) == 0) item.text = std::string(text);
  return item;
}

bool RemoveItem(uint32_t menu, uint32_t where, uint32_t how, bool destroy_submenu) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return false;
  auto place = FindItem(*m, where, (how & kMfByPosition) != 0);
  if (!place) return false;
  // Copied, because the erase that follows would leave a reference dangling; only DeleteMenu then
  // destroys the submenu, while RemoveMenu leaves it alive.
  MenuItem item = place->menu->items[place->index];
  place->menu->items.erase(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index));
  if (destroy_submenu && (item.flags & kMfPopup) != 0) DestroyMenu(item.submenu);
  return true;
}

// Sets the state bits `mask` of the item to those in `how`; the bits before, or -1
// when there is no such item.
int32_t SetItemState(uint32_t menu, uint32_t where, uint32_t how, uint32_t mask) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return -1;
  auto place = FindItem(*m, where, (how & kMfByPosition) != 0);
  if (!place) return -1;
  MenuItem& item = place->menu->items[place->index];
  // CheckMenuItem on a checked item with the checked bit absent from how returns the checked bit
  // and clears it.
  auto before = static_cast<int32_t>(item.flags & mask);
  item.flags = (item.flags & ~mask) | (how & mask);
  return before;
}

// The runtime's menu "LEER": one item, the byte 0xA9.
uint32_t LoadLeer() {
  // Built as a menu bar, with the single item as a command.
  uint32_t menu = CreateMenu();
  if (menu != 0) AppendMenu(menu, 0, kLeerMenuCommand, "\xA9");
  return menu;
}

}  // namespace

uint32_t CreateMenu() { return NewMenu(true); }
uint32_t CreatePopupMenu() { return NewMenu(false); }
bool IsMenu(uint32_t menu) { return FindMenu(menu) != nullptr; }

// Submenus are destroyed recursively.
bool DestroyMenu(uint32_t menu) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return false;
  // Released first, so a menu that holds itself is destroyed once.
  ReleaseHandle(menu);
  for (const MenuItem& item : m->items)
    if ((item.flags & kMfPopup) != 0) DestroyMenu(item.submenu);
  delete m;
  return true;
}

// A copy; an unknown handle gives an empty list.
std::vector<MenuItem> MenuItems(uint32_t menu) {
  MenuRecord* m = FindMenu(menu);
  return m != nullptr ? m->items : std::vector<MenuItem>{};
}

bool AppendMenu(uint32_t menu, uint32_t flags, uint32_t id_or_submenu, std::string_view text) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return false;
  auto item = MakeItem(flags, id_or_submenu, text);
  if (!item) return false;
  m->items.push_back(*item);
  return true;
}

bool InsertMenu(uint32_t menu, uint32_t where, uint32_t flags, uint32_t id_or_submenu, std::string_view text) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return false;
  auto item = MakeItem(flags, id_or_submenu, text);
  if (!item) return false;
  bool by_position = (flags & kMfByPosition) != 0;
  // A position at or past the end appends instead of failing.
  if (by_position && where >= m->items.size()) {
    m->items.push_back(*item);
    return true;
  }
  auto place = FindItem(*m, where, by_position);
  if (!place) return false;
  // The new item goes before the one found, which may sit inside a submenu.
  place->menu->items.insert(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index), *item);
  return true;
}

int32_t CheckMenuItem(uint32_t menu, uint32_t where, uint32_t how) {
  return SetItemState(menu, where, how, kMfChecked);
}

int32_t EnableMenuItem(uint32_t menu, uint32_t where, uint32_t how) {
  return SetItemState(menu, where, how, kMfGrayed | kMfDisabled);
}

bool RemoveMenu(uint32_t menu, uint32_t where, uint32_t how) { return RemoveItem(menu, where, how, false); }
bool DeleteMenu(uint32_t menu, uint32_t where, uint32_t how) { return RemoveItem(menu, where, how, true); }

bool SetMenu(uint32_t window, uint32_t menu) {
  WindowRecord* w = FindWindowRecord(window);
  // Child windows cannot hold a menu; menu 0 detaches the current one, and setting the same menu
  // again changes nothing.
  if (w == nullptr || (w->style & kWsChild) != 0) return false;
  if (menu != 0 && FindMenu(menu) == nullptr) return false;
  if (w->menu == menu) return true;
  w->menu = menu;
  // The outer rectangle stays; the menu row comes out of the client area.
  DrawMenuBar(window);
  NoteFrameChanged(window);
  return true;
}

uint32_t GetMenu(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  // A stored handle whose menu has since been destroyed reads as 0.
  return w != nullptr && IsMenu(w->menu) ? w->menu : 0;
}

void DrawMenuBar(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  // A window without a view only keeps the handle.
  if (w != nullptr && w->view != nullptr) w->view->ShowMenu();
}

uint32_t LoadMenu(std::string_view name) { return SameIgnoringCase(name, "LEER") ? LoadLeer() : 0; }

// The runtime has no menu resources with numeric identifiers.
uint32_t LoadMenu(int32_t) { return 0; }

std::optional<uint32_t> TrackPopupMenu(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y) {
  // Not a menu: no choice and nothing logged.
  if (!IsMenu(menu)) return std::nullopt;
  const std::optional<uint32_t> chosen =
      CurrentUserDriver().answer_popup_menu(menu, window, client_x, client_y, [menu](uint32_t id) {
        // The menu is looked up at each check, so a menu destroyed during the choice rejects every
        // id; only enabled command items anywhere in the tree are accepted, and grayed, disabled
        // and pop-up items are refused.
        MenuRecord* m = FindMenu(menu);
        auto place = m != nullptr ? FindItem(*m, id, false) : std::nullopt;
        return place && (place->menu->items[place->index].flags & (kMfPopup | kMfGrayed | kMfDisabled)) == 0;
      });
  LogEvent(chosen ? "{\"event\":\"menu\",\"id\":" + std::to_string(*chosen) + "}"
                  : std::string("{\"event\":\"menu\",\"id\":null}"));
  return chosen;
}

}  // namespace morven::platform
