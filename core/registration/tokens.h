#pragma once
// The command tokens: the first byte of every program line selects what the line does.
// Each is one line of core/registration/command_list.h, with its mnemonic, handler and purpose.
#include <array>
#include <cstdint>

#include "core/registration/command_list.h"
#include "core/registration/registration.h"

namespace morven {

enum Token : uint8_t {
#define MORVEN_TOKEN_ENUMERATOR(code, name, mnemonic, handler, what) kTok##name = code,
  MORVEN_COMMANDS(MORVEN_TOKEN_ENUMERATOR)
#undef MORVEN_TOKEN_ENUMERATOR
};

static_assert(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_COMMANDS)) < 0,
              "a token byte is claimed twice in core/registration/command_list.h");

// Tokens without a command (bytes missing from the list, and CALL): the line is a call
// of a user procedure whose target line follows the token as two bytes, low byte first.
inline constexpr std::array<bool, 256> kListedTokens = [] {
  std::array<bool, 256> listed{};
  for (uint8_t code : MORVEN_LIST_BYTES(MORVEN_COMMANDS)) listed[code] = true;
  return listed;
}();
constexpr bool IsProcedureCallToken(uint8_t token) { return !kListedTokens[token] || token == kTokCall; }

}  // namespace morven
