#pragma once
// The compiled program a file holds, for the tools that read programs: a .mvc file is
// one as it is; a Windows stand-alone executable carries one from the position in its
// field at byte 128 to its end (docs/standalone.md).
#include <cstdint>
#include <string>

namespace morven {

struct ProgramBytes {
  bool ok = false;
  std::string bytes;  // the program, byte for byte as the file holds it
  std::string error;  // why not, when !ok
  bool from_windows_executable = false;
  uint32_t start = 0;  // where the program starts in the file
};

ProgramBytes ReadProgramBytes(const std::string& path);

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& data);

}  // namespace morven
