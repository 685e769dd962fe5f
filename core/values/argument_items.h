#pragma once
// The pieces of argument reading that depend on a text's bytes alone, shared by the
// argument reader and the element reader, which remember them per program position.
#include <cstdint>
#include <string_view>

#include "core/variables/variables.h"

namespace morven {

// How the argument text at the front of `rest` divides in a context (ReadArgument's).
struct Split {
  enum Rest : uint8_t { kKeep, kClear, kRemove };
  uint8_t item = 0;    // the item's length (program lines are at most 255 bytes)
  Rest rest = kKeep;   // what happens to RestOfLine
  uint8_t remove = 0;  // bytes taken off its front for kRemove
  char separator = ' ';
  bool list_end = false;  // ArgListEnd becomes true
};

Split SplitOf(std::string_view rest, char context);

// An item that is a number literal that parses or a scalar variable's name, as its
// upper-cased text decides; anything else is kNone.
struct PlainItem {
  enum Kind : uint8_t { kNone, kNumber, kVariable };
  Kind kind = kNone;
  uint8_t value_type = 0;  // kNumber: long or float; kVariable: the suffix's type
  char suffix = 0;         // kVariable
  uint32_t hash = 0;       // kVariable: the name's table hash
  int32_t long_value = 0;  // kNumber
  double float_value = 0;  // kNumber
};

PlainItem ClassifyPlainItem(std::string_view upper);

// Fills the registers as reading the plain item now would (the variable through
// `guard`); false, with the registers unchanged, when the variable does not exist.
bool LoadPlainItem(const PlainItem& item, std::string_view upper, VariableGuard& guard);

// The long form a plain item has when read now (the variable through `guard`); false
// when the variable does not exist.
bool PlainLongValue(const PlainItem& item, std::string_view upper, VariableGuard& guard, int32_t& value);

}  // namespace morven
