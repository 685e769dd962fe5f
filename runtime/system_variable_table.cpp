#include <array>

#include "core/system_variable_readers.h"

namespace morven {
namespace {

constexpr std::array<SystemVariableReader, 256> BuildTable() {
  std::array<SystemVariableReader, 256> table{};
#define MORVEN_DISPATCH_SYSTEM_VARIABLE(code, name, listing_name, reader, what) table[code] = reader;
  MORVEN_SYSTEM_VARIABLES(MORVEN_DISPATCH_SYSTEM_VARIABLE)
#undef MORVEN_DISPATCH_SYSTEM_VARIABLE
  return table;
}

constexpr std::array<SystemVariableReader, 256> kTable = BuildTable();

}  // namespace

SystemVariableReader SystemVariableReaderOf(uint8_t code) { return kTable[code]; }

}  // namespace morven
