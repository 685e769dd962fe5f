/*
 * Reads one environment variable, giving an empty string when it is unset.
 */
#include "platform/posix/process/environment.h"

#include <cstdlib>

namespace morven::platform {

std::string EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

}  // namespace morven::platform
