#include "core/registration/function_names.h"

#include <array>
#include <cstddef>

#include "core/registration/function_list.h"
#include "core/registration/registration.h"
#include "platform/name_match.h"

namespace morven {
namespace {

constexpr int kFirstCode = 0x21;
constexpr int kLastCode = 0xFE;

// Listing names of the built-in functions by code, from core/registration/function_list.h. nullptr
// marks the codes without a built-in function (user-defined functions); they are named
// "FN" and the code in hex by kUserNames below.
constexpr std::array<const char*, 256> kBuiltinNames = MORVEN_LISTING_NAMES(MORVEN_FUNCTIONS);

// "FN" and two upper-case hex digits for every code, used where there is no built-in.
struct UserName {
  char text[5];
};
constexpr std::array<UserName, 256> kUserNames = [] {
  std::array<UserName, 256> names{};
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int code = 0; code < 256; ++code) {
    names[code] = UserName{{'F', 'N', kHex[code >> 4], kHex[code & 0xF], '\0'}};
  }
  return names;
}();

constexpr const char* NameOf(int code) {
  if (code < kFirstCode || code > kLastCode) return nullptr;
  return kBuiltinNames[code] != nullptr ? kBuiltinNames[code] : kUserNames[code].text;
}

// Names are identifiers [A-Z][A-Z0-9_]*, unique, and no built-in name has the form
// that user-defined codes use; built-in codes lie within 0x21..0xFE.
constexpr bool NamesWellFormed() {
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    std::string_view name = NameOf(code);
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (char c : name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    for (int other = code + 1; other <= kLastCode; ++other) {
      if (SameIgnoringCase(name, NameOf(other))) return false;
    }
  }
  for (int code = 0; code < 256; ++code) {
    if (kBuiltinNames[code] != nullptr && (code < kFirstCode || code > kLastCode)) return false;
  }
  return true;
}
static_assert(NamesWellFormed(), "function names must be unique identifiers");

}  // namespace

bool HasBuiltinFunction(uint8_t code) { return kBuiltinNames[code] != nullptr; }

const char* FunctionName(uint8_t code) { return NameOf(code); }

int FindFunctionByName(std::string_view name) {
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (SameIgnoringCase(name, NameOf(code))) return code;
  }
  return -1;
}

}  // namespace morven
