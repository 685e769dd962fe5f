#pragma once
// Mnemonics of the command tokens, used by the listing tools and in diagnostics.
#include <cstdint>
#include <string_view>

#include "core/registration/tokens.h"

namespace morven {

// The mnemonic of a token, or nullptr when listings write the token as its hex value.
const char* TokenMnemonic(uint8_t token);

// The token with this mnemonic (case-insensitive), or -1.
int FindTokenByMnemonic(std::string_view mnemonic);

}  // namespace morven
