#pragma once
// The memo operations on a table's fields: reading a memo as lines and storing lines
// as a memo (the memo functions move them from and to the StringList). The block format and its readers
// are in data/dbase/format/dbase_memo_blocks.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_memo_blocks.h"

namespace morven {

// The memo of the named field as lines (0x47; at most kMaxMemoLines, a cut memo
// records kDbMemoTooLong): the memo result, or -1 for a field that is not a memo field
// (lines is then untouched).
int32_t ReadMemoField(DbTable& t, std::string_view field_name, std::vector<std::string>& lines);
// The lines, each ended by CR LF, as the memo of the named field (0x48): 1 written, 0 not.
int32_t WriteMemoField(DbTable& t, std::string_view field_name, const std::vector<std::string>& lines);

// Gives every memo the record's buffer refers to a copy of its own at the end of the
// memo file (a record appended from a buffer that still holds another record's memo
// block numbers would otherwise share its memos). False on a failure (DbError).
bool CopyBufferMemos(DbTable& t);

}  // namespace morven
