#pragma once
// Pointers that programs pass to the runtime's own Windows functions. A program's
// pointers are addresses of its area variables; these helpers read and write only
// inside one area's block (its spare byte included) and refuse every other address,
// which is then never dereferenced.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morven {

// The zero-terminated text at address (cut at the end of the area); nothing when the
// address lies in no area.
std::optional<std::string> AreaText(int32_t address);

// The same, where a null pointer stands for the empty text (as Windows' functions
// take an optional text).
std::optional<std::string> AreaTextOrEmpty(int32_t address);

// The count writable bytes at address, or nullptr when they do not lie in one area.
uint8_t* AreaBytes(int32_t address, int64_t count);

// Writes text and a zero byte at address, cut to fit `capacity` bytes (the zero
// included). False when the capacity does not lie in one area or is 0.
bool PutAreaText(int32_t address, int64_t capacity, std::string_view text);

// Little-endian numbers in area memory.
bool PutAreaWord(uint8_t* at, uint16_t value);
bool GetAreaLong(int32_t address, int32_t& value);
bool PutAreaLong(int32_t address, int32_t value);

}  // namespace morven
