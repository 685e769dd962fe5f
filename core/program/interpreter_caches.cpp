/*
 * Holds the cache switch, read once from MORVEN_CACHES, the shared store of cached texts, and the
 * forget functions that ClearInterpreterCaches runs after emptying that store.
 */
#include "core/program/interpreter_caches.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/program/program_state.h"

namespace morven {
namespace {

bool ReadCacheSwitch() {
  const char* value = std::getenv("MORVEN_CACHES");
  return value == nullptr || std::strcmp(value, "0") != 0;
}

// A function-local table: caches in other files register during static start-up.
std::vector<void (*)()>& Forgetters() {
  static std::vector<void (*)()> forgetters;
  return forgetters;
}

}  // namespace

const bool CachesEnabled = ReadCacheSwitch();
std::string CachedTexts;

size_t CacheBound() { return LineTable.size() * sizeof(ShortString) / 2 + 64; }

// The store only grows until the next clear, so a returned offset stays valid while the program
// stays loaded.
uint32_t StoreCachedText(std::string_view text) {
  auto offset = static_cast<uint32_t>(CachedTexts.size());
  CachedTexts.append(text);
  return offset;
}

bool OnProgramLoaded(void (*forget)()) {
  Forgetters().push_back(forget);
  return true;
}

void ClearInterpreterCaches() {
  CachedTexts.clear();
  for (auto forget : Forgetters()) forget();
}

}  // namespace morven
