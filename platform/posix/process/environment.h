#pragma once
// The process environment.
#include <string>

namespace morven::platform {

// The value of the environment variable `name` (host text, UTF-8); empty when it is not
// set.
std::string EnvironmentValue(const std::string& name);

}  // namespace morven::platform
