#include "platform/posix/process/program_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/posix/host/program_settings.h"

namespace morven::platform {
namespace {

constexpr char kStartInProgramDir[] = "MORVEN_START_IN_PROGRAM_DIR";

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
