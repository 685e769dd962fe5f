#pragma once
// The command token table: the handler of each token byte. The floor asks; the table
// is made above the subsystems whose handlers it names (runtime/dispatch_tables.cpp,
// from core/registration/command_list.h) and installed at start.
#include <cstdint>

#include "core/registration/command_list.h"
#include "core/registration/floor_hooks.h"

namespace morven {

using CommandHandler = void (*)();

// The handler column of the lines that are never dispatched (the conditional prefixes
// and CALL); it is never called.
inline void NotDispatched() {}

// A dispatch table's entry for a listed handler (of any of the three lists): nullptr
// for NotDispatched. Chosen by template rather than by comparing function addresses,
// which not every compiler accepts in a constant expression.
template <CommandHandler Handler>
inline constexpr CommandHandler kDispatchedAs = Handler;
template <>
inline constexpr CommandHandler kDispatchedAs<NotDispatched> = nullptr;

// Each listed handler, declared from the list: a handler the list names but no folder
// defines fails the link.
#define MORVEN_DECLARE_COMMAND(code, name, mnemonic, handler, what) void handler();
MORVEN_COMMANDS(MORVEN_DECLARE_COMMAND)
#undef MORVEN_DECLARE_COMMAND

// The handler of a token, or nullptr: a line whose token has no handler is a call of a
// user procedure.
inline CommandHandler HandlerOf(uint8_t token) { return Hooks.commands[token]; }

}  // namespace morven
