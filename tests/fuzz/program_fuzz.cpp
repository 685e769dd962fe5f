// libFuzzer target: the program file reader on any bytes. It accepts the data or names
// the message that refuses it; what it accepts holds at most 32767 lines of at most
// 254 bytes, together no longer than the data. The same bytes as a Windows executable:
// a program found in one starts inside the file with the program's header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/program/program_file.h"
#include "core/program/program_file_format.h"

namespace {

void CheckWindowsExecutable(std::string_view file) {
  using namespace morven;
  WindowsProgramPlace place = FindWindowsProgram(file);
  bool mz = file.substr(0, 2) == "MZ";
  if ((place.kind == WindowsExecutable::kNone) == mz) std::abort();
  if (place.kind != WindowsExecutable::kWithProgram) return;
  if (place.start == 0 || place.start >= file.size() || !HasProgramMagic(file.substr(place.start))) std::abort();
  ParseProgramData(file.substr(place.start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven;
  CheckWindowsExecutable(std::string_view(reinterpret_cast<const char*>(data), size));
  ProgramLines program = ParseProgramData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (program.message != 0) {
    if (program.message != 901 && program.message != 902 && program.message != 905 && program.message != 906)
      std::abort();
    return 0;
  }
  if (program.lines.empty() || program.lines.size() - 1 > static_cast<size_t>(kMaxLines)) std::abort();
  size_t total = kProgramHeaderSize;
  for (size_t i = 1; i < program.lines.size(); ++i) {
    if (program.lines[i].length > kMaxRecordLength) std::abort();
    total += 1 + program.lines[i].length;
  }
  if (total != size) std::abort();
  return 0;
}
