#pragma once
// The memo operations on the CurrentTable's fields: reading a memo into the
// StringList and storing the StringList as a memo. The block format and its readers
// are in data/dbase/format/dbase_memo_blocks.h.
#include <cstdint>
#include <string_view>

#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_memo_blocks.h"

namespace morven {

// The memo of the named field into the StringList (0x47): the memo result, or -1 for
// a field that is not a memo field.
int32_t ReadMemoField(DbTable& t, std::string_view field_name);
// The StringList as the memo of the named field (0x48): 1 written, 0 not.
int32_t WriteMemoField(DbTable& t, std::string_view field_name);

// Gives every memo the record's buffer refers to a copy of its own at the end of the
// memo file (a record appended from a buffer that still holds another record's memo
// block numbers would otherwise share its memos). False on a failure (DbError).
bool CopyBufferMemos(DbTable& t);

}  // namespace morven
