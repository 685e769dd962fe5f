/*
 * Maps field names and numbers onto the table file's descriptors, and reads or writes a field's
 * bytes in the record buffer at the descriptor's offset and length. SelectField and ForgetField
 * set or clear the table's current-field values.
 */
#include "data/dbase/dbase_fields.h"

#include <algorithm>
#include <cstring>

#include "data/dbase/format/dbase_key_expression.h"

namespace morven {

int FindField(const DbTable& t, std::string_view name) { return FieldNamed(t.file->fields, name); }

void SelectField(DbTable& t, int index) {
  const FieldDescriptor& f = t.file->fields[static_cast<size_t>(index)];
  t.field.type = f.type;
  t.field.decimals = f.decimals;
  t.field.length = f.length;
  t.field.name.Assign(f.name.View());  // the name's bytes, not the whole short string
  // The number counts from 1: index 0 is field 1.
  t.field.number = static_cast<int16_t>(index + 1);
}

void ForgetField(DbTable& t) {
  t.field.type = ' ';
  t.field.decimals = 0;
  t.field.length = 0;
  t.field.name.Clear();
  t.field.number = 0;
}

std::string_view FieldBytes(const DbTable& t, int index) {
  const FieldDescriptor& f = t.file->fields[static_cast<size_t>(index)];
  return std::string_view(reinterpret_cast<const char*>(t.record.buffer.data()) + f.offset, f.length);
}

void PutFieldBytes(DbTable& t, int index, std::string_view value) {
  const FieldDescriptor& f = t.file->fields[static_cast<size_t>(index)];
  uint8_t* field = t.record.buffer.data() + f.offset;
  // A longer value is cut; a shorter one is padded with blanks, so "AB" into a field of length 5
  // gives "AB" and three blanks.
  const size_t copied = std::min<size_t>(value.size(), f.length);
  if (copied != 0) std::memcpy(field, value.data(), copied);
  std::memset(field + copied, ' ', f.length - copied);
}

}  // namespace morven
