#pragma once
// Little-endian fields of files and messages: the one reader and writer of them.
// Callers have checked that the bytes lie inside their buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace morven::platform {

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p) { return ReadLe16(p) | static_cast<uint32_t>(ReadLe16(p + 2)) << 16; }
inline uint16_t ReadLe16(std::span<const uint8_t> b, size_t at) { return ReadLe16(b.data() + at); }
inline uint32_t ReadLe32(std::span<const uint8_t> b, size_t at) { return ReadLe32(b.data() + at); }
// The first `width` bytes (1 to 4) as an unsigned number.
inline uint32_t ReadLe(const uint8_t* p, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline void WriteLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteLe32(uint8_t* p, uint32_t v) {
  WriteLe16(p, static_cast<uint16_t>(v));
  WriteLe16(p + 2, static_cast<uint16_t>(v >> 16));
}
// Appends the low `width` bytes (1 to 4) of v.
inline void AppendLe(std::string& out, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace morven::platform
