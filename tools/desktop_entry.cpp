#include "tools/desktop_entry.h"

#include <cstdlib>

namespace morven {
namespace {

// A value of type string: backslash, line ends and tabs as escapes, and a leading
// blank as "\s" (it would be cut off otherwise).
std::string EscapeString(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == ' ' && i == 0) out += "\\s";
    else out += c;
  }
  return out;
}

// One argument of the Exec key: in double quotes, with '"', '`', '$' and '\' escaped
// by a backslash, and '%' doubled (a single one starts a field code). The whole value
// is then escaped as a string, which doubles the backslashes once more.
std::string ExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return EscapeString(quoted);
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string DesktopEntryText(const DesktopEntry& entry) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=" +
         EscapeString(entry.name) +
         "\n"
         "Exec=" +
         ExecArgument(entry.executable) +
         "\n"
         "Path=" +
         EscapeString(entry.directory) +
         "\n"
         "Icon=" +
         EscapeString(entry.icon) +
         "\n"
         "Terminal=false\n"
         "Categories=Office;\n";
}

std::string UserApplicationsDirectory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(data_home)) return std::string(data_home) + "/applications";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/applications";
  return "";
}

std::string DesktopFileName(const std::string& executable) {
  size_t slash = executable.rfind('/');
  std::string name = "morven-";
  for (char c : executable.substr(slash == std::string::npos ? 0 : slash + 1)) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  return name + ".desktop";
}

}  // namespace morven
