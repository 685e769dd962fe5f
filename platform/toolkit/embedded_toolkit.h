#pragma once
// The toolkit module's bytes, carried inside the runtime's own file (embedded_toolkit.cpp),
// so that a program bound into a runtime of its own still finds its toolkit.
#include <cstddef>
#include <string_view>

namespace morven::platform {

std::string_view EmbeddedToolkitModule();

}  // namespace morven::platform
