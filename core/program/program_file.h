#pragma once
// Reading a compiled program file's data (the layout is drawn at the top of
// core/program/loader.cpp): pure code, so that damaged files can be fed to it on their own.
// The loader turns a refusal into its message box and exit.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/values/short_string.h"

namespace morven {

struct ProgramLines {
  // 0 when the data is a program, else the message that refuses it: 905 no program,
  // 906 ends inside a line, 902 a line of length 255, 901 more than 32767 lines.
  int32_t message = 0;
  // Index 0 is unused, so that line n is lines[n].
  std::vector<ShortString> lines;
};

// Checks the header and descrambles the lines of a program's data (the whole data
// from the header to the end of the file).
ProgramLines ParseProgramData(std::string_view data);

// What a file is as a Windows stand-alone executable: none (it does not begin with
// "MZ"), one without a program (its position field is 0, or points past the end or at
// something that is not a program's header), or one that carries a program from
// `start` to its end.
enum class WindowsExecutable { kNone, kWithoutProgram, kWithProgram };

struct WindowsProgramPlace {
  WindowsExecutable kind = WindowsExecutable::kNone;
  uint32_t start = 0;
};

WindowsProgramPlace FindWindowsProgram(std::string_view file);

}  // namespace morven
