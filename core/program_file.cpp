/*
 * Checks a program's header and splits the data after it into descrambled line records, reporting
 * a refusal as a message number.
 */
#include "core/program_file.h"

#include "core/program_file_format.h"

namespace morven {

ProgramLines ParseProgramData(std::string_view data) {
  ProgramLines result;
  if (data.size() < kProgramHeaderSize || !HasProgramMagic(data)) {
    result.message = 905;
    return result;
  }
  const uint8_t key = ScrambleKeyOf(data).key;
  // Entry 0 is a placeholder so line n lands at lines[n]; a file of only the header yields just
  // this entry.
  result.lines.assign(1, ShortString());
  size_t pos = kProgramHeaderSize;
  int32_t count = 0;
  while (pos < data.size()) {
    if (++count > kMaxLines) return {901, {}};
    auto length = static_cast<uint8_t>(data[pos++]);
    if (data.size() - pos < length) return {906, {}};
    // Lengths 0 to 254 pass; a 0 length adds an empty line.
    if (length > kMaxRecordLength) return {902, {}};
    ShortString& line = result.lines.emplace_back();
    line.length = length;
    for (uint8_t i = 0; i < length; ++i) line.bytes[i] = static_cast<char>(data[pos + i] ^ key);
    pos += length;
  }
  return result;
}

}  // namespace morven
