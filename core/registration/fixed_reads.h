#pragma once
// The lists of core/registration/fixed_argument_list.h by byte: the reads of a built-in
// function (by its code) or of a command (by its token) that always reads the same
// arguments, or nullptr for the others.
#include <array>
#include <cstdint>

#include "core/registration/builtin_functions.h"
#include "core/registration/fixed_argument_list.h"
#include "core/registration/tokens.h"

namespace morven {

namespace fixed_reads_detail {
using Table = std::array<const char*, 256>;
#define MORVEN_FIXED_READS_OF_FUNCTION(name, reads) table[kFn##name] = reads;
#define MORVEN_FIXED_READS_OF_COMMAND(name, reads) table[kTok##name] = reads;
inline constexpr Table kFunctions = [] {
  Table table{};
  MORVEN_FIXED_ARGUMENTS(MORVEN_FIXED_READS_OF_FUNCTION)
  return table;
}();
inline constexpr Table kCommands = [] {
  Table table{};
  MORVEN_FIXED_ARGUMENT_COMMANDS(MORVEN_FIXED_READS_OF_COMMAND)
  return table;
}();
#undef MORVEN_FIXED_READS_OF_FUNCTION
#undef MORVEN_FIXED_READS_OF_COMMAND
}  // namespace fixed_reads_detail

inline const char* FixedReadsOfFunction(uint8_t code) { return fixed_reads_detail::kFunctions[code]; }
inline const char* FixedReadsOfCommand(uint8_t token) { return fixed_reads_detail::kCommands[token]; }

}  // namespace morven
