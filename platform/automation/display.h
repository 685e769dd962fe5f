#pragma once
// The display of a headless run: MORVEN_SCREEN=WxH, else 1024 x 768 (24 bits).
#include <cstdint>

namespace morven::platform {

// Read once; a malformed value ends the run (exit code 3).
void HeadlessScreenSize(int32_t& width, int32_t& height);

}  // namespace morven::platform
