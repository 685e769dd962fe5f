#include "runtime/dispatch_tables.h"

#include <array>

#include "core/registration/builtin_functions.h"
#include "core/registration/command_table.h"
#include "core/registration/system_variable_readers.h"

namespace morven {
namespace {

using Table = std::array<void (*)(), 256>;

constexpr Table CommandTable() {
  Table table{};
  // The prefixes run before dispatch; dispatched behind another prefix they are calls,
  // as CALL is.
#define MORVEN_DISPATCH_COMMAND(code, name, mnemonic, handler, what) table[code] = kDispatchedAs<handler>;
  MORVEN_COMMANDS(MORVEN_DISPATCH_COMMAND)
#undef MORVEN_DISPATCH_COMMAND
  return table;
}

constexpr Table FunctionTable() {
  Table table{};
#define MORVEN_DISPATCH_FUNCTION(code, name, listing_name, handler, what) table[code] = handler;
  MORVEN_FUNCTIONS(MORVEN_DISPATCH_FUNCTION)
#undef MORVEN_DISPATCH_FUNCTION
  return table;
}

constexpr Table SystemVariableTable() {
  Table table{};
#define MORVEN_DISPATCH_SYSTEM_VARIABLE(code, name, listing_name, reader, what) table[code] = reader;
  MORVEN_SYSTEM_VARIABLES(MORVEN_DISPATCH_SYSTEM_VARIABLE)
#undef MORVEN_DISPATCH_SYSTEM_VARIABLE
  return table;
}

}  // namespace

void InstallDispatchTables(FloorHooks& hooks) {
  static constexpr Table kCommands = CommandTable();
  static constexpr Table kFunctions = FunctionTable();
  static constexpr Table kSystemVariables = SystemVariableTable();
  hooks.commands = kCommands;
  hooks.functions = kFunctions;
  hooks.system_variables = kSystemVariables;
}

}  // namespace morven
