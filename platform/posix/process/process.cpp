#include "platform/posix/process/process.h"

#include <unistd.h>

#include <cstdio>

namespace morven::platform {

void ExitProcessNow(int exit_code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(exit_code);
}

}  // namespace morven::platform
