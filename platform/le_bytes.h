#pragma once
// Little-endian fields of the picture files; callers have checked that they lie
// inside the buffer.
#include <cstddef>
#include <cstdint>
#include <span>

namespace morven::platform {

inline uint16_t ReadLe16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
inline uint32_t ReadLe32(std::span<const uint8_t> b, size_t at) {
  return ReadLe16(b, at) | static_cast<uint32_t>(ReadLe16(b, at + 2)) << 16;
}

}  // namespace morven::platform
