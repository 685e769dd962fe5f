#pragma once
// Global atoms: short names registered under 16-bit numbers (0xC000 to 0xFFFF), with a
// use count; the broadcast of the partner protocol carries two of them.
#include <cstdint>
#include <string>
#include <string_view>

namespace morven::platform {

// The atom of the name (compared without regard to ASCII case), added or counted once
// more; 0 for an empty name or when the table is full.
uint16_t AddAtom(std::string_view name);

// The name of an atom, empty for none.
std::string AtomName(uint16_t atom);

// Counts one use less; the atom goes when no use is left.
void DeleteAtom(uint16_t atom);

}  // namespace morven::platform
