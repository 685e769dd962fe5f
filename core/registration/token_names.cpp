#include "core/registration/token_names.h"

#include <array>
#include <cstddef>

#include "platform/name_match.h"

namespace morven {
namespace {

// The listing mnemonic of each token byte, from core/registration/command_list.h; nullptr for the
// bytes without a command (listings write them as their hex value).
constexpr std::array<const char*, 256> kMnemonics = MORVEN_LISTING_NAMES(MORVEN_COMMANDS);

// Further spellings accepted by FindTokenByMnemonic; listings never write them.
struct Alias {
  const char* name;
  Token token;
};
constexpr Alias kAliases[] = {
    {"ENDWHILE", kTokWend},
};

// A mnemonic must be one word that the listing syntax cannot confuse with anything
// else: no blanks, colons or braces, not starting with "0x" or ".", and unique.
constexpr bool MnemonicsWellFormed() {
  for (size_t i = 0; i < kMnemonics.size(); ++i) {
    if (kMnemonics[i] == nullptr) continue;
    std::string_view name = kMnemonics[i];
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (char c : name) {
      bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!letter_or_digit && c != '%' && c != '&' && c != '!' && c != '$') return false;
    }
    for (size_t j = i + 1; j < kMnemonics.size(); ++j) {
      if (kMnemonics[j] != nullptr && SameIgnoringCase(name, kMnemonics[j])) return false;
    }
    for (const Alias& alias : kAliases) {
      if (SameIgnoringCase(name, alias.name)) return false;
    }
  }
  return true;
}
static_assert(MnemonicsWellFormed(), "token mnemonics must be unique single words");

}  // namespace

const char* TokenMnemonic(uint8_t token) { return kMnemonics[token]; }

int FindTokenByMnemonic(std::string_view mnemonic) {
  for (size_t t = 0; t < kMnemonics.size(); ++t) {
    if (kMnemonics[t] != nullptr && SameIgnoringCase(mnemonic, kMnemonics[t])) return static_cast<int>(t);
  }
  for (const Alias& alias : kAliases) {
    if (SameIgnoringCase(mnemonic, alias.name)) return alias.token;
  }
  return -1;
}

}  // namespace morven
