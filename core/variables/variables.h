#pragma once
// The scalar variable tables and the argument slots. Names are stored upper case with
// their suffix; lookups compare byte for byte, and the newest entry with a name wins.
// A table is cut back to an earlier count when a procedure returns: that is what makes
// parameters and locals disappear.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/values/registers.h"
#include "core/values/short_string.h"

namespace morven {

constexpr int32_t kVariableCapacity = 499;
constexpr size_t kMaxNameLength = 32;

// A remembered lookup: the table slot a name found while the table had a given shape.
// Every append gives its entry a number never used before, so the number of the newest
// entry identifies the whole sequence of names below it: while it is unchanged (the
// same entries, or cut back to exactly them again) the name finds the same slot.
struct VariableGuard {
  uint64_t shape = 0;  // 0: nothing remembered
  int32_t slot = 0;
};

// Where a declaration appended its name last time: the table's shape before the append
// and the id the entry was given (VariableTable::AppendAgain).
struct AppendMemo {
  uint64_t before = 0;
  uint64_t id = 0;
};

template <typename Value>
class VariableTable {
 public:
  // The newest variable with this name, or nullptr.
  Value* Find(std::string_view name) {
    int32_t slot = FindSlot(name, NameHash(name));
    return slot == 0 ? nullptr : &entries_[slot].value;
  }

  // The variable a guard remembers, when the table still has the guard's shape.
  Value* Remembered(const VariableGuard& guard) {
    const uint64_t shape = entries_[count_].id;
    return guard.shape == shape && shape != 0 ? &entries_[guard.slot].value : nullptr;
  }

  // The same with the name's hash given, remembering the slot found in `guard`.
  Value* Find(std::string_view name, uint32_t hash, VariableGuard& guard) {
    if (Value* v = Remembered(guard)) return v;
    const uint64_t shape = entries_[count_].id;
    int32_t slot = FindSlot(name, hash);
    if (slot == 0) return nullptr;
    guard = {shape, slot};
    return &entries_[slot].value;
  }

  // Appends a variable; false (and nothing appended) when the table is full.
  bool Append(std::string_view name, const Value& value) {
    if (count_ >= kVariableCapacity) return false;
    Entry& e = entries_[++count_];
    e.length = static_cast<uint8_t>(name.size() < kMaxNameLength ? name.size() : kMaxNameLength);
    std::memcpy(e.name, name.data(), e.length);
    e.hash = NameHash(std::string_view(e.name, e.length));
    e.id = ++next_id_;
    e.value = value;
    return true;
  }

  // Appends as Append does. When the slot it fills still holds the memo's append and
  // the table below it has the shape it had then (ids are never given twice, so
  // nothing in between was appended), the entry is taken back with only its value
  // set: the table is as a new append would leave it, and guards made on it last time
  // hold again, which a procedure's parameters profit from on every call.
  bool AppendAgain(std::string_view name, const Value& value, AppendMemo& memo) {
    if (count_ < kVariableCapacity && memo.id != 0 && entries_[count_ + 1].id == memo.id &&
        entries_[count_].id == memo.before) {
      entries_[++count_].value = value;
      return true;
    }
    const uint64_t before = entries_[count_].id;
    if (!Append(name, value)) return false;
    memo = {before, entries_[count_].id};
    return true;
  }

  int32_t Count() const { return count_; }

  // Every variable, newest first (a name appears again for the variables it hides).
  template <typename Visit>
  void ForEachVariable(Visit visit) const {
    for (int32_t i = count_; i >= 1; --i)
      visit(std::string_view(entries_[i].name, entries_[i].length), entries_[i].value);
  }
  // Cuts the table back to a count saved earlier (entries beyond it are dead).
  void CutBack(int32_t count) {
    if (count >= 0 && count < count_) count_ = count;
  }
  void Clear() { count_ = 0; }

  // A quick filter before the byte comparison; it cannot change which entry is found.
  static uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
  }

 private:
  struct Entry {
    uint32_t hash = 0;
    uint8_t length = 0;
    char name[kMaxNameLength];
    uint64_t id = 0;  // unique per append; entry 0 keeps 0 (the empty table)
    Value value{};
  };

  int32_t FindSlot(std::string_view name, uint32_t hash) const {
    for (int32_t i = count_; i >= 1; --i) {
      const Entry& e = entries_[i];
      if (e.hash == hash && e.length == name.size() && std::memcmp(e.name, name.data(), name.size()) == 0) return i;
    }
    return 0;
  }

  Entry entries_[kVariableCapacity + 1];  // 1..499
  int32_t count_ = 0;
  uint64_t next_id_ = 0;
};

extern VariableTable<int32_t> IntVars;
extern VariableTable<int32_t> LongVars;
extern VariableTable<ShortString> StringVars;
extern VariableTable<double> FloatVars;

// The storage of the newest variable with this name, or nullptr when none exists.
int32_t* FindIntegerVariable(std::string_view name);
int32_t* FindLongVariable(std::string_view name);
ShortString* FindStringVariable(std::string_view name);
double* FindFloatVariable(std::string_view name);

// Slots 1..15 carry the arguments of the last call, slot 0 the last return value. A
// slot's text is kept as the string register held it: the text of a number is made
// only when a string parameter or function reads it, as in the register itself.
struct ArgumentSlots {
  int32_t integers[16];
  int32_t longs[16];
  double floats[16];
  StringRegister strings[16];
  uint8_t types[16];  // the value's type when it was stored (for traces)
};

extern ArgumentSlots ArgSlots;
extern int32_t ArgCount;

// Stores the value registers into slot i.
void StoreRegistersInSlot(int i);

// Declaration commands: 0xCC (variables, area variables, named arrays) and 0xCF
// (procedure parameters, filled from the argument slots).
void DeclareVariablesCommand();
void DeclareParametersCommand();

// Reads the arguments of a procedure call from RestOfLine into slots 1..15.
void PassArguments();

}  // namespace morven
