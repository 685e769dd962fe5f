/*
 * Reads a program's raw data into descrambled lines and finds where a Windows stand-alone
 * executable carries its program, with no file access and no message boxes; refusals come back as
 * message numbers for the loader to report.
 */
#include "core/program/program_file.h"

#include <span>

#include "core/program/program_file_format.h"
#include "platform/le_bytes.h"

namespace morven {

ProgramLines ParseProgramData(std::string_view data) {
  ProgramLines result;
  if (data.size() < kProgramHeaderSize || !HasProgramMagic(data)) {
    result.message = 905;
    return result;
  }
  // One key serves every line: in the plain scheme, key bytes 0x41 and 0x42 give 0x41 | 0x42 =
  // 0x43, and each stored byte is XORed with it.
  const uint8_t key = ScrambleKeyOf(data).key;
  result.lines.assign(1, ShortString());
  size_t pos = kProgramHeaderSize;
  int32_t count = 0;
  while (pos < data.size()) {
    // Counted before the record is read, so a 32768th record refuses the file even when it is well
    // formed.
    if (++count > kMaxLines) return {901, {}};
    auto length = static_cast<uint8_t>(data[pos++]);
    // Tested before the 255 check, so a file cut inside a record of length 255 reports 906, not
    // 902.
    if (data.size() - pos < length) return {906, {}};
    if (length > kMaxRecordLength) return {902, {}};
    ShortString& line = result.lines.emplace_back();
    line.length = length;
    for (uint8_t i = 0; i < length; ++i) line.bytes[i] = static_cast<char>(data[pos + i] ^ key);
    pos += length;
  }
  return result;
}

WindowsProgramPlace FindWindowsProgram(std::string_view file) {
  if (file.substr(0, kWindowsExecutableMark.size()) != kWindowsExecutableMark) return {};
  WindowsProgramPlace place{WindowsExecutable::kWithoutProgram, 0};
  // The field needs 4 bytes at byte 128, so a file under 132 bytes counts as carrying no program.
  if (file.size() < kWindowsPositionField + 4) return place;
  uint32_t start =
      platform::ReadLe32(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()), kWindowsPositionField);
  if (start == 0 || start >= file.size() || file.size() - start < kProgramHeaderSize ||
      !HasProgramMagic(file.substr(start)))
    return place;
  return {WindowsExecutable::kWithProgram, start};
}

}  // namespace morven
