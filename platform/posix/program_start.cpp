#include "platform/posix/program_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/diagnostics.h"
#include "platform/posix/program_settings.h"
#include "platform/posix/start_directory.h"

namespace morven::platform {
namespace {

constexpr char kStartInProgramDir[] = "MORVEN_START_IN_PROGRAM_DIR";

// The absolute form of a path, without resolving links: a program reached through a
// link runs in the link's directory, where its user put it.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

// The directory part of a path that holds a "/" (an absolute one, or "." for a
// relative one whose current directory could not be read).
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void MoveIntoDirectory(const std::string& directory) {
  if (chdir(directory.c_str()) != 0) {
    Diagnose("cannot change into the program's directory %s: %s", directory.c_str(), std::strerror(errno));
    return;
  }
  RememberStartDirectory();
}

}  // namespace

void EnterProgram(const std::string& program_host_path) {
  const std::string program = AbsolutePath(program_host_path);
  const std::string directory = DirectoryOf(program);
  const char* start_in_program_dir = std::getenv(kStartInProgramDir);
  if (start_in_program_dir != nullptr && std::strcmp(start_in_program_dir, "1") == 0) MoveIntoDirectory(directory);
  unsetenv(kStartInProgramDir);
  ApplyProgramSettings(program, directory);
}

}  // namespace morven::platform
