#include "core/function_table.h"

#include <array>

#include "core/builtin_functions.h"

namespace morven {
namespace {

constexpr std::array<BuiltinFunction, 256> BuildTable() {
  std::array<BuiltinFunction, 256> table{};
#define MORVEN_DISPATCH_FUNCTION(code, name, listing_name, handler, what) table[code] = handler;
  MORVEN_FUNCTIONS(MORVEN_DISPATCH_FUNCTION)
#undef MORVEN_DISPATCH_FUNCTION
  return table;
}

constexpr std::array<BuiltinFunction, 256> kTable = BuildTable();

}  // namespace

BuiltinFunction BuiltinFunctionOf(uint8_t code) { return kTable[code]; }

}  // namespace morven
