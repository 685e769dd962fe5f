#pragma once
// The file-open, file-save and folder dialogs, answered by the user driver (the host's
// dialog, or the input script's "file TEXT" or "cancel"). Every dialog is logged.
#include <optional>
#include <string>
#include <string_view>

#include "platform/user/window_driver.h"

namespace morven::platform {

// The loader's dialog: title is Windows-1252; filter is Windows' "Description|*.ext|..."
// form. Returns the chosen name (Windows-1252) as the user gave it, or nothing.
std::optional<std::string> FileOpenDialog(std::string_view title, std::string_view filter);

// A program's dialog: title, filter and initial name (a program's file name) are
// Windows-1252. The answer is in the program's own form — drive letter, backslashes,
// Windows-1252 — or nothing when cancelled. A scripted host path (starting with "/"
// once blanks are removed) is converted through the host mapping; any other scripted
// text is the program's form as written.
std::optional<std::string> ProgramFileDialog(FileDialogKind kind, std::string_view title, std::string_view filter,
                                             std::string_view initial_name);

}  // namespace morven::platform
