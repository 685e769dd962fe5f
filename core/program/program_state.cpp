/*
 * Defines the loaded program and interpreter state declared in the header, all empty or zero until
 * the loader fills them.
 */
#include "core/program/program_state.h"

namespace morven {

std::vector<ShortString> LineTable;
int32_t LineCount = 0;
int32_t CurrentLine = 0;
uint8_t CommandToken = 0;
std::string_view RestOfLine;
bool LineHandled = false;
bool StopRequested = false;
bool ProgramLoaded = false;
uint8_t PumpCounter = 0;
std::vector<std::string> CommandLine;
std::string ProgramHostPath;
std::string ProgramHeader;

std::string_view LineText(int32_t n) {
  // Entry 0's placeholder and numbers past LineCount both give an empty view.
  if (n < 1 || n > LineCount) return {};
  return LineTable[static_cast<size_t>(n)].View();
}

}  // namespace morven
