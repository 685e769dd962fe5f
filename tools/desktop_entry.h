#pragma once
// Desktop entries (the freedesktop.org desktop entry format) for stand-alone
// programs: `morven bind ... --desktop NAME` puts one into the user's applications
// directory, so the program appears in the desktop's menu (docs/standalone.md).
#include <string>

namespace morven {

struct DesktopEntry {
  std::string name;        // the menu's text (UTF-8)
  std::string executable;  // absolute path of the stand-alone program
  std::string directory;   // absolute working directory
  std::string icon;        // an icon theme name or an absolute path
};

// The icon a desktop entry names when none is given: the runtime's own, which the
// package installs into the icon theme.
inline constexpr char kDefaultDesktopIcon[] = "morvrun";

// The file's text.
std::string DesktopEntryText(const DesktopEntry& entry);

// The user's applications directory: $XDG_DATA_HOME/applications, or
// ~/.local/share/applications when XDG_DATA_HOME is not an absolute path. Empty
// when neither can be found.
std::string UserApplicationsDirectory();

// The file name (desktop file id) for a stand-alone program: "morven-" and the
// program's file name, with every character but letters, digits, "-" and "_" as "_".
std::string DesktopFileName(const std::string& executable);

}  // namespace morven
