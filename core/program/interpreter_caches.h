#pragma once
// What the interpreter remembers between executions of a line. Program lines never
// change after loading, so whatever a line's bytes alone decide (where an argument
// ends, a literal's value, an upper-cased name) is worked out once per position; what
// depends on the run's state (which variable a name finds) is remembered only with a
// guard that makes a stale entry unusable (core/variables/variables.h, VariableGuard).
//
// MORVEN_CACHES=0 in the environment turns all of it off, and number texts are then
// made at once: a run must observe exactly the same either way, and the differential
// test compares the two.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/program_state.h"
#include "core/values/short_string.h"

namespace morven {

// False when MORVEN_CACHES=0 was set at start.
extern const bool CachesEnabled;

// Where a view lies in the loaded program's text: its offset there, or -1 when it is
// other text (a string built at run time), which is never cached.
inline int64_t ProgramOffset(std::string_view text) {
  const auto base = reinterpret_cast<uintptr_t>(LineTable.data());
  const auto at = reinterpret_cast<uintptr_t>(text.data());
  // One comparison: below the base the difference wraps around to a huge number.
  if (at - base + text.size() > LineTable.size() * sizeof(ShortString)) return -1;
  return static_cast<int64_t>(at - base);
}

// A table of entries keyed by a stretch of program text and two bytes of how it is
// read. Each program line heads a short chain of its entries (a line holds a few
// argument positions), so a lookup costs a handful of comparisons. It stops growing
// at a bound proportional to the program's size; lookups of new keys then just miss.
template <typename Value>
class LineCache {
 public:
  Value* Find(int64_t offset, uint16_t size, uint8_t a, uint8_t b) {
    const auto line = static_cast<size_t>(offset) / sizeof(ShortString);
    if (line >= heads_.size()) return nullptr;
    const uint64_t key = KeyOf(offset, size, a, b);
    for (uint32_t i = heads_[line]; i != 0; i = nodes_[i].next)
      if (nodes_[i].key == key) return &nodes_[i].value;
    return nullptr;
  }

  // Stores a new entry (the key must not be present); nullptr when the table is at its
  // bound. Pointers returned earlier are invalid afterwards.
  Value* Add(int64_t offset, uint16_t size, uint8_t a, uint8_t b, const Value& value, size_t bound) {
    if (nodes_.size() > bound) return nullptr;
    if (heads_.empty()) heads_.assign(LineTable.size(), 0);
    if (nodes_.empty()) nodes_.emplace_back();  // node 0 ends a chain
    const auto line = static_cast<size_t>(offset) / sizeof(ShortString);
    nodes_.push_back(Node{KeyOf(offset, size, a, b), heads_[line], value});
    heads_[line] = static_cast<uint32_t>(nodes_.size() - 1);
    return &nodes_.back().value;
  }

  // True when Add would store nothing.
  bool Full(size_t bound) const { return nodes_.size() > bound; }

  void Clear() {
    heads_.clear();
    nodes_.clear();
  }

 private:
  struct Node {
    uint64_t key = 0;  // column within the line's record, size, a and b
    uint32_t next = 0;
    Value value{};
  };

  static uint64_t KeyOf(int64_t offset, uint16_t size, uint8_t a, uint8_t b) {
    const auto column = static_cast<uint64_t>(offset) % sizeof(ShortString);
    return column << 32 | uint64_t{size} << 16 | uint64_t{a} << 8 | b;
  }

  std::vector<uint32_t> heads_;  // per line: its newest node, 0 for none
  std::vector<Node> nodes_;
};

// The most entries a cache keeps: one per two bytes of program text (an argument
// position is at least two bytes from the next), plus a little.
size_t CacheBound();

// Texts worked out once (upper-cased names, literal values), addressed by offset.
uint32_t StoreCachedText(std::string_view text);
extern std::string CachedTexts;
inline std::string_view CachedText(uint32_t offset, uint8_t length) { return {CachedTexts.data() + offset, length}; }

// Functions that forget their caches when a program is loaded register here (the
// result only lets a file register from a static initializer).
bool OnProgramLoaded(void (*forget)());
// Forgets everything (a new program was loaded).
void ClearInterpreterCaches();

}  // namespace morven
