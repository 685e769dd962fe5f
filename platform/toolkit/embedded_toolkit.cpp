#include "platform/toolkit/embedded_toolkit.h"

// The module file the build made (MORVEN_TOOLKIT_MODULE, stripped of debug data), as
// read-only data: its pages are only touched when the toolkit is loaded.
__asm__(
    ".section .rodata\n"
    ".balign 64\n"
    ".global morven_embedded_toolkit_start\n"
    "morven_embedded_toolkit_start:\n"
    ".incbin \"" MORVEN_TOOLKIT_MODULE
    "\"\n"
    ".global morven_embedded_toolkit_end\n"
    "morven_embedded_toolkit_end:\n"
    ".previous\n");

extern "C" const char morven_embedded_toolkit_start[];
extern "C" const char morven_embedded_toolkit_end[];

namespace morven::platform {

std::string_view EmbeddedToolkitModule() {
  return {morven_embedded_toolkit_start,
          static_cast<size_t>(morven_embedded_toolkit_end - morven_embedded_toolkit_start)};
}

}  // namespace morven::platform
