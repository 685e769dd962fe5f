#pragma once
// Checks shared by the three lists that register commands, function codes and system
// variables (core/registration/command_list.h, core/registration/function_list.h,
// core/registration/system_variable_list.h).
#include <array>
#include <cstddef>
#include <cstdint>

namespace morven {

// The first byte that appears twice among codes, or -1 when each appears once. The
// lists check themselves with it at compile time; a byte claimed twice would leave one
// of its two entries unreachable.
template <size_t N>
constexpr int FirstByteClaimedTwice(const std::array<uint8_t, N>& codes) {
  std::array<bool, 256> seen{};
  for (uint8_t code : codes) {
    if (seen[code]) return code;
    seen[code] = true;
  }
  return -1;
}

// The bytes of a list, in list order: MORVEN_LIST_BYTES(MORVEN_COMMANDS) and the like.
#define MORVEN_BYTE_OF(code, ...) uint8_t{code},
#define MORVEN_LIST_BYTES(LIST) std::to_array<uint8_t>({LIST(MORVEN_BYTE_OF)})

// The listing names of a list by byte, nullptr for the bytes it does not name:
// MORVEN_LISTING_NAMES(MORVEN_FUNCTIONS) and the like. Every list has the same columns:
// byte, enumerator, listing name, handler, what the entry does.
#define MORVEN_LISTING_NAME_OF(code, name, listing_name, handler, what) names[code] = listing_name;
#define MORVEN_LISTING_NAMES(LIST)        \
  [] {                                    \
    std::array<const char*, 256> names{}; \
    LIST(MORVEN_LISTING_NAME_OF)          \
    return names;                         \
  }()

}  // namespace morven
