#pragma once
// The runtime's own icons and mouse pointers, 32 x 32, drawn for this runtime and
// compiled in (runtime_icons.cpp holds them as rows of characters).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven::platform {

inline constexpr int32_t kRuntimeIconSize = 32;

// The icon names in their resource order: number 1 is "A", 21 is "WINDOWS".
std::span<const std::string_view> RuntimeIconNames();

// An icon by name (letter case of Windows-1252 ignored) or by number (1..21); nullopt
// for any other name or number.
std::optional<IconPicture> RuntimeIcon(std::string_view name);
std::optional<IconPicture> RuntimeIconByNumber(int32_t number);

// The system icons: 0 application, 1 hand (stop), 2 question, 3 exclamation,
// 4 asterisk (information); nullopt outside 0..4.
std::optional<IconPicture> SystemIcon(int32_t n);

// The runtime's mouse pointers "DRUCKER", "GROESSE" and "SCHIEBEN" (letter case
// ignored), with their hot spots; nullopt for other names.
std::optional<IconPicture> RuntimePointer(std::string_view name);

}  // namespace morven::platform
