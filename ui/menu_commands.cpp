/*
 * Carries out the program's menu statements. Each reads its arguments, marks the line handled, and
 * works on either the main window's menu bar or the menu being built. Drop-down and context menus
 * become MenuBuild.current, item and separator commands append to it, and the submenu commands
 * push and pop the enclosing menus on MenuBuild.stack. Changes by identifier do nothing without a
 * bar, while bar additions create the bar and main window on demand. A failed build step ends the
 * run with a run error.
 */
#include "ui/menu_commands.h"

#include <charconv>
#include <optional>

#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "platform/user/dialogs/menu.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"
#include "ui/ui_state.h"

namespace morven {

namespace {

using namespace platform;

// The runtime's own module, as the instance system variable gives it.
constexpr uint32_t kRuntimeInstance = 0;

// Marked noreturn so callers need no path after a failed menu operation.
[[noreturn]] void MenuBuildFailed() { RunError(226, ""); }

// The main window's menu bar, made and attached when it has none.
uint32_t EnsureMenuBar() {
  // A menu bar needs a window to attach to, so the main window is made first.
  EnsureMainWindow();
  uint32_t bar = GetMenu(MainWindow.handle);
  if (bar != 0) return bar;
  bar = CreateMenu();
  // A bar that could not be made or attached ends the run.
  if (bar == 0 || !SetMenu(MainWindow.handle, bar)) MenuBuildFailed();
  return bar;
}

// The menu bar for changing items: 0 while there is none (or no main window).
uint32_t ExistingMenuBar() { return MainWindowExists() ? GetMenu(MainWindow.handle) : 0; }

// Redraws the bar so changes show at once; without a main window there is nothing to redraw.
void RedrawMenuBar() {
  if (MainWindowExists()) DrawMenuBar(MainWindow.handle);
}

void Append(uint32_t menu, uint32_t flags, uint32_t id_or_submenu, std::string_view text) {
  if (!AppendMenu(menu, flags, id_or_submenu, text)) MenuBuildFailed();
}

// A name that reads completely as an integer names a resource by number.
std::optional<int32_t> ResourceNumber(std::string_view name) {
  int32_t number = 0;
  // from_chars takes a leading minus but no plus or blanks. "12" gives 12, while "12a", "" and
  // overflowing digits give nothing and load by name.
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

}  // namespace

void LoadMenuCommand() {
  LineHandled = true;
  uint32_t module = ReadHandle(',');
  const ShortString name = ReadTextForm(' ', kKindString);
  // Unlike the bar additions, loading does not create a main window.
  if (!MainWindowExists()) RunError(237, "");
  uint32_t menu = 0;
  // Other modules' resources are Windows libraries, which cannot be loaded here.
  if (module == kRuntimeInstance) {
    auto number = ResourceNumber(name.View());
    // A module other than kRuntimeInstance leaves menu at 0, which fails below.
    menu = number ? LoadMenu(*number) : LoadMenu(name.View());
  }
  if (menu == 0) RunError(252, name.View());
  // The new menu is attached before the old one, possibly 0 when there was no bar, is destroyed.
  uint32_t old = GetMenu(MainWindow.handle);
  SetMenu(MainWindow.handle, menu);
  DestroyMenu(old);
  RedrawMenuBar();
}

void InsertMenuCommand() {
  LineHandled = true;
  auto existing = static_cast<uint32_t>(ReadLongForm(','));
  auto id = static_cast<uint32_t>(ReadLongForm(','));
  const ShortString text = ReadTextForm(' ', kKindString);
  uint32_t bar = ExistingMenuBar();
  // Without a bar the insert is skipped; no bar is created for it.
  if (bar == 0) return;
  // The new item goes before the item whose identifier is existing.
  if (!InsertMenu(bar, existing, kMfByCommand, id, text.View())) MenuBuildFailed();
  RedrawMenuBar();
}

void CheckMenuCommand() {
  LineHandled = true;
  auto id = static_cast<uint32_t>(ReadLongForm(','));
  // Any nonzero state checks the item; 0 unchecks it.
  bool checked = ReadLongForm(' ') != 0;
  if (uint32_t bar = ExistingMenuBar(); bar != 0) CheckMenuItem(bar, id, kMfByCommand | (checked ? kMfChecked : 0));
  RedrawMenuBar();
}

void EnableMenuCommand() {
  LineHandled = true;
  auto id = static_cast<uint32_t>(ReadLongForm(','));
  // 0 enabled, 1 disabled and grey, 2 disabled: the item flags themselves.
  auto mode = static_cast<uint32_t>(ReadLongForm(' '));
  // Only the grey and disabled bits of mode pass, so other bits are ignored.
  if (uint32_t bar = ExistingMenuBar(); bar != 0)
    EnableMenuItem(bar, id, kMfByCommand | (mode & (kMfGrayed | kMfDisabled)));
  RedrawMenuBar();
}

void RemoveMenuCommand() {
  LineHandled = true;
  auto id = static_cast<uint32_t>(ReadLongForm(' '));
  if (uint32_t bar = ExistingMenuBar(); bar != 0) RemoveMenu(bar, id, kMfByCommand);
  RedrawMenuBar();
}

void MenuBarItemCommand() {
  LineHandled = true;
  auto id = static_cast<uint32_t>(ReadLongForm(','));
  const ShortString text = ReadTextForm(' ', kKindString);
  Append(EnsureMenuBar(), 0, id, text.View());
  RedrawMenuBar();
}

void PopupCommand() {
  LineHandled = true;
  const ShortString text = ReadTextForm(' ', kKindString);
  uint32_t bar = EnsureMenuBar();
  uint32_t popup = CreatePopupMenu();
  Append(bar, kMfPopup, popup, text.View());
  // The new drop-down becomes the append target; any open submenu depth stays as it was.
  MenuBuild.current = popup;
  RedrawMenuBar();
}

void SubPopupCommand() {
  LineHandled = true;
  const ShortString text = ReadTextForm(' ', kKindString);
  // Depth is capped at kMenuNestingLimit, so the push below cannot run past the stack.
  if (MenuBuild.depth >= kMenuNestingLimit) RunError(227, "");
  uint32_t outer = MenuBuild.current;
  // The enclosing menu is saved so that EndSubPopupCommand can return to it.
  MenuBuild.stack[static_cast<size_t>(MenuBuild.depth++)] = outer;
  uint32_t sub = CreatePopupMenu();
  Append(outer, kMfPopup, sub, text.View());
  MenuBuild.current = sub;
}

void EndSubPopupCommand() {
  LineHandled = true;
  // Ending a submenu when none is open is a run error.
  if (MenuBuild.depth == 0) RunError(125, "");
  MenuBuild.current = MenuBuild.stack[static_cast<size_t>(--MenuBuild.depth)];
}

void MenuItemCommand() {
  LineHandled = true;
  auto id = static_cast<uint32_t>(ReadLongForm(','));
  const ShortString text = ReadTextForm(' ', kKindString);
  Append(MenuBuild.current, 0, id, text.View());
}

void MenuSeparatorCommand() {
  LineHandled = true;
  Append(MenuBuild.current, kMfSeparator, 0, "");
}

void ContextMenuCommand() {
  LineHandled = true;
  // Replaces the append target; the item commands fill this menu until TrackMenuCommand shows it.
  MenuBuild.current = CreatePopupMenu();
}

void TrackMenuCommand() {
  LineHandled = true;
  int32_t x = ReadLongForm(',');
  int32_t y = ReadLongForm(' ');
  uint32_t window = MainWindowExists() ? MainWindow.handle : 0;
  // chosen holds an identifier only when one was picked; only its low 16 bits are sent on.
  std::optional<uint32_t> chosen = TrackPopupMenu(MenuBuild.current, window, x, y);
  // Sent, not posted: the command is there for the very next statement, which need
  // not let messages through first.
  if (chosen && window != 0) SendMessage(window, kWmCommand, *chosen & 0xFFFFu, 0);
  // Destroyed whatever was chosen, after the command has already been handled.
  DestroyMenu(MenuBuild.current);
  // Invalidated so that the area under the closed menu is repainted.
  if (window != 0) InvalidateWindow(window);
}

}  // namespace morven
