#pragma once
// Field names and key expressions over a table's descriptors: pure code, shared by the
// engine and the table check of the `morven` tool.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/values/short_string.h"
#include "data/dbase/format/dbase_format.h"

namespace morven {

// The index of the field with that name (trailing blanks dropped), or -1. Names are
// compared without regard to ASCII case: tables written by other programs often store
// them in lower or mixed case.
int FieldNamed(const std::vector<FieldDescriptor>& fields, std::string_view name);

// Calls each(term) for the "+"-separated terms of a key expression (every "+", also
// inside quotes).
template <typename Each>
void ForEachTerm(std::string_view expression, Each each) {
  for (;;) {
    size_t plus = expression.find('+');
    each(expression.substr(0, plus));
    if (plus == std::string_view::npos) return;
    expression.remove_prefix(plus + 1);
  }
}

// The key of a record for a key expression. A term naming a field (blanks around it
// removed) adds the field's bytes; a term beginning with a double quote adds its text
// without the quotes and trailing blanks; an empty term adds nothing. Any other term
// adds nothing and makes the result false (refused: the first such term). The key is
// cut at 255 bytes.
bool KeyOfRecord(const std::vector<FieldDescriptor>& fields, std::string_view expression, const uint8_t* record,
                 ShortString& key, std::string_view* refused = nullptr);

}  // namespace morven
