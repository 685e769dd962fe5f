#include "runtime/dispatch_tables.h"

#include <array>

#include "core/registration/builtin_functions.h"
#include "core/registration/command_table.h"
#include "core/registration/fixed_argument_list.h"
#include "core/registration/system_variable_readers.h"

namespace morven {
namespace {

using Table = std::array<void (*)(), 256>;

// A list's handlers by byte. The lines never dispatched (the conditional prefixes,
// which run before dispatch, and CALL) leave nullptr: dispatched behind another prefix
// they are calls.
#define MORVEN_TABLE_ENTRY(code, name, listing_name, handler, what) table[code] = kDispatchedAs<handler>;
#define MORVEN_DISPATCH_TABLE(LIST) \
  [] {                              \
    Table table{};                  \
    LIST(MORVEN_TABLE_ENTRY)        \
    return table;                   \
  }()

}  // namespace

void InstallDispatchTables(FloorHooks& hooks) {
  static constexpr Table kCommands = MORVEN_DISPATCH_TABLE(MORVEN_COMMANDS);
  static constexpr Table kFunctions = MORVEN_DISPATCH_TABLE(MORVEN_FUNCTIONS);
  static constexpr Table kSystemVariables = MORVEN_DISPATCH_TABLE(MORVEN_SYSTEM_VARIABLES);
  hooks.commands = kCommands;
  hooks.functions = kFunctions;
  hooks.system_variables = kSystemVariables;
#define MORVEN_OPERAND_ENTRY(name) hooks.operand_functions[kFn##name] = name##OnOperands;
  MORVEN_OPERAND_FUNCTIONS(MORVEN_OPERAND_ENTRY)
#undef MORVEN_OPERAND_ENTRY
#define MORVEN_OPERAND_CHECK_ENTRY(name) hooks.operand_checks[kFn##name] = CheckComparand;
  MORVEN_CHECKED_OPERAND_FUNCTIONS(MORVEN_OPERAND_CHECK_ENTRY)
#undef MORVEN_OPERAND_CHECK_ENTRY
#define MORVEN_WHOLE_OPERAND_ENTRY(name) hooks.whole_operand_functions[kFn##name] = name##OnWholes;
  MORVEN_WHOLE_OPERAND_FUNCTIONS(MORVEN_WHOLE_OPERAND_ENTRY)
#undef MORVEN_WHOLE_OPERAND_ENTRY
}

}  // namespace morven
