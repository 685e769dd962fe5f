#pragma once
// Field access in the record buffer: lookup by name and number, the current-field
// values the lookups leave, reading and putting field texts.
#include <cstdint>
#include <string_view>

#include "core/values/short_string.h"
#include "data/dbase/dbase_table.h"

namespace morven {

// The index of the field with that name, or -1. The name loses its trailing blanks and
// is compared with the stored names without regard to ASCII case (other programs
// store names in lower or mixed case).
int FindField(const DbTable& t, std::string_view name);

// A successful lookup sets the current-field values from the descriptor; a failed one
// sets the type to a blank and the others to 0 or empty.
void SelectField(DbTable& t, int index);
void ForgetField(DbTable& t);

// The field's bytes in the buffer, exactly its length.
std::string_view FieldBytes(const DbTable& t, int index);
// Fills the field with blanks and copies the value in from the left, cut to its length.
void PutFieldBytes(DbTable& t, int index, std::string_view value);

}  // namespace morven
