#pragma once
// The remembered arguments, shared by the argument reader and the planned calls (both
// in this folder): what an argument's bytes decide, worked out once per program
// position, and how an argument is read from it.
#include <cstdint>
#include <string_view>

#include "core/values/argument_items.h"
#include "core/values/registers.h"

namespace morven {

// What an argument's text is, as far as its bytes decide it.
enum class Item : uint8_t {
  kOther,    // evaluated the long way every time (area variables, literals that
             // warn, elements whose indexes are not plain)
  kSystem,   // a system variable; the text is its upper-cased name, `system` its type
  kQuoted,   // a string literal; the text is its value
  kPlain,    // a number literal (the text is its upper-cased form) or a scalar
             // variable (the text is its upper-cased name)
  kElement,  // an array element with plain indexes; `element` is its plan
};

struct ArgumentEntry {
  Split split;
  Item item = Item::kOther;
  uint8_t text_length = 0;
  uint32_t text_offset = 0;  // in the cached texts
  PlainItem plain;           // kPlain
  VariableGuard guard;       // kPlain variables: where the name was found last
  int32_t element = -1;      // kElement
  char system = 0;           // kSystem
};

// Works out what the argument at the front of `rest`, read in `context` as `kind`,
// is, exactly as the long way would find it.
ArgumentEntry BuildEntry(std::string_view rest, char context, uint8_t kind);

// What reading the argument does to the separator registers.
[[gnu::always_inline]] inline void ApplySeparator(const Split& split) {
  ArgSeparator = split.separator;
  if (split.list_end) ArgListEnd = true;
}

// Fills the registers from an entry as the long way would from the item's text
// `item`; the separator and the rest of the line are the caller's.
void ReadRememberedItem(ArgumentEntry& e, std::string_view item);

// Message 216 when the value just read is not of the kind the reader asked for.
void CheckKind(uint8_t kind);

}  // namespace morven
