#pragma once
// Inside the toolkit room: the pieces the Qt drivers are made of.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/window_driver.h"

class QCursor;
class QIcon;
class QKeyEvent;
class QMenu;
class QMenuBar;

namespace morven::platform {

QString ToQt(std::string_view cp1252);

// The view of a window: a widget showing its surface (host_widget.cpp).
std::unique_ptr<HostView> CreateHostView(WindowRecord& window);

// The virtual-key code of a host key (key_translation.cpp).
uint8_t VirtualKeyOf(const QKeyEvent& event);
// Posts a host key as the key message (and, for a key going down, the character)
// Windows' keyboard would give the window that has the focus when the message is
// taken (`fallback` when none has); notes the key's state.
void PostKeyMessage(uint32_t fallback, const QKeyEvent& event, bool down);

int32_t AskMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                      const std::vector<int32_t>& buttons, int32_t default_button);
void OpenFileDialog(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                    std::string_view initial_host_path, std::function<void(std::optional<std::string>)> done);
void CancelFileDialog();

// Fills a menu bar or pop-up menu with the items of a menu and its submenus; `choose`
// gets the identifier of the item the user chooses (menu_view.cpp).
void FillMenu(QMenuBar& bar, uint32_t menu, std::function<void(uint32_t)> choose);
void FillMenu(QMenu& popup, uint32_t menu, std::function<void(uint32_t)> choose);
std::optional<uint32_t> AskPopupMenu(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y);

// The toolkit's pointer and icon for the runtime's (pointer_view.cpp).
QCursor CursorOf(Pointer pointer);
QIcon IconOf(const IconPicture& icon);

// The desktop's clipboard (clipboard.cpp).
struct HostClipboard;
const HostClipboard* QtClipboard();

// The printed pages (printer_device.cpp).
struct PageDriver;
const PageDriver& QtPageDriver();

// Installs the window, drawing and page drivers (window_driver.cpp).
void InstallQtDrivers();

}  // namespace morven::platform
