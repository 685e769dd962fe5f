/*
 * Maps system variable codes to listing names and back through one 256-entry table built at
 * compile time from the system variable list, where unlisted bytes stay nullptr. A static_assert
 * stops the build on a name that is not an upper-case identifier or that repeats another ignoring
 * case.
 */
#include "core/registration/system_variable_names.h"

#include <array>
#include <cstddef>

#include "core/registration/registration.h"
#include "core/registration/system_variable_list.h"
#include "platform/name_match.h"

namespace morven {
namespace {

// Listing names of the system variables by code, from core/registration/system_variable_list.h;
// nullptr for the bytes that name none.
constexpr std::array<const char*, 256> kNames = MORVEN_LISTING_NAMES(MORVEN_SYSTEM_VARIABLES);

constexpr bool NamesWellFormed() {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == nullptr) continue;
    std::string_view name = kNames[i];
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (char c : name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    for (size_t j = i + 1; j < kNames.size(); ++j) {
      if (kNames[j] != nullptr && SameIgnoringCase(name, kNames[j])) return false;
    }
  }
  return true;
}
static_assert(NamesWellFormed(), "system variable names must be unique identifiers");

}  // namespace

const char* SystemVariableName(uint8_t code) { return kNames[code]; }

int FindSystemVariableByName(std::string_view name) {
  // Since the static_assert makes names unique ignoring case, at most one byte can match; "mousex"
  // returns 0x89.
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] != nullptr && SameIgnoringCase(name, kNames[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace morven
