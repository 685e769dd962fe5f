#pragma once
// The MemoryBitmap: at most one off-screen picture with its own memory context, the
// program's canvas for composing pictures (and the target of STARTPAINT -1).
#include <cstdint>

namespace morven {

// The memory context, or 0 while there is no MemoryBitmap.
uint32_t MemoryBitmapContext();

// Makes `bitmap` the MemoryBitmap in a new memory context (the old one deleted first).
void SetMemoryBitmap(uint32_t bitmap);

void DeleteMemoryBitmap();

}  // namespace morven
