#pragma once
#include <cstdint>

namespace morven {

// 0xBC: seeds the random numbers from the UTC time of day in milliseconds.
void SeedRandomCommand();

}  // namespace morven
