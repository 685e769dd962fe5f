#pragma once
// The listing (.mva) of a compiled program, as `morven dis` writes it; the runtime's
// traces and profiles name lines and show statements the same way.
#include <cstddef>
#include <string>
#include <vector>

#include "core/listing/listing_format.h"

namespace morven::listing {

struct Listing {
  std::string text;                     // the whole listing
  std::vector<std::string> statements;  // per program line (from 1): its statement, unindented
  std::vector<size_t> listing_lines;    // per program line (from 1): its line in `text`
};

Listing ListingOf(const Program& program);

// The listing text of a program. `morven asm` turns it back into the same file bytes.
std::string Disassemble(const Program& program);

}  // namespace morven::listing
