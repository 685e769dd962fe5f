#include "platform/posix/process/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace morven::platform {

void ExitProcessNow(int exit_code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(exit_code);
}

std::string EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

}  // namespace morven::platform
