/*
 * Reads and writes text and little-endian integers in area variables by absolute address. Each
 * call finds the area containing the address, turns the address into an offset into that area's
 * block and allows spans up to size + 1 bytes from the block's start. A missing area or an
 * overlong span gives nullopt, nullptr or false, and nothing is written.
 */
#include "system/library/area_memory.h"

#include <cstring>

#include "core/variables/area_variables.h"
#include "platform/le_bytes.h"

namespace morven {

// strnlen stops at the end of the block even when no zero follows. For example, with size 9 and
// offset 3 it scans at most 7 bytes.
std::optional<std::string> AreaText(int32_t address) {
  const AreaVariable* area = AreaContaining(address);
  if (area == nullptr) return std::nullopt;
  const int64_t offset = static_cast<int64_t>(address) - AreaAddress(*area);
  const char* start = reinterpret_cast<const char*>(area->block) + offset;
  const size_t room = static_cast<size_t>(area->size + 1 - offset);
  return std::string(start, strnlen(start, room));
}

// Address 0 stands for empty text rather than failure.
std::optional<std::string> AreaTextOrEmpty(int32_t address) {
  return address == 0 ? std::optional<std::string>(std::string()) : AreaText(address);
}

// Negative counts are refused. With size 9 and offset 6, a count of 4 reaches byte 10 and passes,
// while offset 7 fails.
uint8_t* AreaBytes(int32_t address, int64_t count) {
  AreaVariable* area = AreaContaining(address);
  if (area == nullptr || count < 0) return nullptr;
  const int64_t offset = static_cast<int64_t>(address) - AreaAddress(*area);
  if (offset + count > static_cast<int64_t>(area->size) + 1) return nullptr;
  return area->block + offset;
}

// The whole capacity must lie inside the area, even when the text is shorter. At most capacity - 1
// characters are copied before the zero: "hello" with capacity 5 stores "hell".
bool PutAreaText(int32_t address, int64_t capacity, std::string_view text) {
  if (capacity <= 0) return false;
  uint8_t* at = AreaBytes(address, capacity);
  if (at == nullptr) return false;
  const size_t n = text.size() < static_cast<size_t>(capacity) ? text.size() : static_cast<size_t>(capacity - 1);
  std::memcpy(at, text.data(), n);
  at[n] = 0;
  return true;
}

bool PutAreaWord(uint8_t* at, uint16_t value) {
  if (at == nullptr) return false;
  platform::WriteLe16(at, value);
  return true;
}

// On failure `value` is left unchanged.
bool GetAreaLong(int32_t address, int32_t& value) {
  const uint8_t* at = AreaBytes(address, 4);
  if (at == nullptr) return false;
  value = static_cast<int32_t>(platform::ReadLe32(at));
  return true;
}

bool PutAreaLong(int32_t address, int32_t value) {
  uint8_t* at = AreaBytes(address, 4);
  if (at == nullptr) return false;
  platform::WriteLe32(at, static_cast<uint32_t>(value));
  return true;
}

}  // namespace morven
