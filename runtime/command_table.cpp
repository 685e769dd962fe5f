#include "core/command_table.h"

#include <array>

#include "core/command_list.h"
#include "core/tokens.h"

namespace morven {

namespace {

constexpr std::array<CommandHandler, 256> BuildTable() {
  std::array<CommandHandler, 256> table{};
#define MORVEN_DISPATCH_COMMAND(code, name, mnemonic, handler, what) table[code] = handler;
  MORVEN_COMMANDS(MORVEN_DISPATCH_COMMAND)
#undef MORVEN_DISPATCH_COMMAND
  // The prefixes run before dispatch; dispatched behind another prefix they are calls,
  // as CALL is.
  for (CommandHandler& handler : table)
    if (handler == NotDispatched) handler = nullptr;
  return table;
}

constexpr std::array<CommandHandler, 256> kTable = BuildTable();

}  // namespace

CommandHandler HandlerOf(uint8_t token) { return kTable[token]; }

}  // namespace morven
