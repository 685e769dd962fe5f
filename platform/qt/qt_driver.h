#pragma once
// Inside the toolkit room: the pieces the Qt drivers are made of.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/window_driver.h"

class QKeyEvent;

namespace morven::platform {

QString ToQt(std::string_view cp1252);

// The view of a window: a widget showing its surface (host_widget.cpp).
std::unique_ptr<HostView> CreateHostView(WindowRecord& window);

// The virtual-key code of a host key (key_translation.cpp).
uint8_t VirtualKeyOf(const QKeyEvent& event);

int32_t AskMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                      const std::vector<int32_t>& buttons, int32_t default_button);
std::optional<std::string> AskFile(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                                   std::string_view initial_host_path);

// Installs the window and drawing drivers (window_driver.cpp).
void InstallQtDrivers();

}  // namespace morven::platform
