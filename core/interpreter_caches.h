#pragma once
// What the interpreter remembers between executions of a line. Program lines never
// change after loading, so whatever a line's bytes alone decide (where an argument
// ends, a literal's value, an upper-cased name) is worked out once per position; what
// depends on the run's state (which variable a name finds) is remembered only with a
// guard that makes a stale entry unusable (core/variables.h, VariableGuard).
//
// MORVEN_CACHES=0 in the environment turns all of it off, and number texts are then
// made at once: a run must observe exactly the same either way, and the differential
// test compares the two.
#include <cstdint>
#include <string_view>
#include <vector>

namespace morven {

// False when MORVEN_CACHES=0 was set at start.
extern const bool CachesEnabled;

// Where a view lies in the loaded program's text: its offset there, or -1 when it is
// other text (a string built at run time), which is never cached.
int64_t ProgramOffset(std::string_view text);

// A table of entries keyed by a stretch of program text and two bytes of how it is
// read. Open addressing; it stops growing at a bound proportional to the program's
// size, after which lookups of new keys just miss.
template <typename Value>
class LineCache {
 public:
  struct Slot {
    int64_t offset = -1;  // -1: empty
    uint16_t size = 0;
    uint8_t a = 0, b = 0;
    Value value;
  };

  Value* Find(int64_t offset, uint16_t size, uint8_t a, uint8_t b) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(offset, size, a, b);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.offset == -1) return nullptr;
      if (s.offset == offset && s.size == size && s.a == a && s.b == b) return &s.value;
    }
  }

  // Stores a new entry; nullptr when the table is at its bound. Pointers returned
  // earlier are invalid afterwards.
  Value* Add(int64_t offset, uint16_t size, uint8_t a, uint8_t b, const Value& value, size_t bound) {
    if (used_ >= bound) return nullptr;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(offset, size, a, b);
    while (slots_[i].offset != -1) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {offset, size, a, b, value};
    ++used_;
    return &slots_[i].value;
  }

  void Clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  size_t Home(int64_t offset, uint16_t size, uint8_t a, uint8_t b) const {
    uint64_t k = static_cast<uint64_t>(offset) * 0x9E3779B97F4A7C15ull ^ (uint64_t{size} << 16 | uint64_t{a} << 8 | b);
    k ^= k >> 29;
    return static_cast<size_t>(k) & (slots_.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
      if (s.offset != -1) {
        size_t i = Home(s.offset, s.size, s.a, s.b);
        while (slots_[i].offset != -1) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = s;
        ++used_;
      }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// The most entries a cache keeps: one per two bytes of program text (an argument
// position is at least two bytes from the next), plus a little.
size_t CacheBound();

// Texts worked out once (upper-cased names, literal values), addressed by offset.
uint32_t StoreCachedText(std::string_view text);
std::string_view CachedText(uint32_t offset, uint8_t length);

// Functions that forget their caches when a program is loaded register here (the
// result only lets a file register from a static initializer).
bool OnProgramLoaded(void (*forget)());
// Forgets everything (a new program was loaded).
void ClearInterpreterCaches();

}  // namespace morven
