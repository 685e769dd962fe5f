/*
 * Stores the start directory for StartRelativePath; before RememberStartDirectory runs, the "."
 * default keeps relative paths relative to the current directory.
 */
#include "platform/posix/files/start_directory.h"

#include <unistd.h>

namespace morven::platform {
namespace {

std::string g_start_dir = ".";

}  // namespace

void RememberStartDirectory() {
  char cwd[4096];
  g_start_dir = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
}

std::string StartRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return g_start_dir + "/" + path;
}

}  // namespace morven::platform
