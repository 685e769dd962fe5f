#pragma once
// What a table does with its NDX indexes: computing keys from key expressions,
// attaching and creating index files, and keeping the master index up to date.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/short_string.h"
#include "data/dbase/dbase_table.h"

namespace morven {

// The key of a record for a key expression: terms separated by "+" (every "+", also
// inside quotes). A term naming a field adds the field's bytes; a term beginning with a
// double quote adds its text without the quotes and trailing blanks; an empty term adds
// nothing. Any other term is code 601 (when report) and adds nothing. False when a
// term was refused. The key is cut at 255 bytes.
bool ComputeKey(const DbTable& t, std::string_view expression, const uint8_t* record, ShortString& key, bool report);

// The field a key-expression term names (blanks around it removed, compared as
// FindField does), or -1.
int FieldOfTerm(const DbTable& t, std::string_view term);

// Closes every attached index; afterwards no index is active.
void DetachIndexes(DbTable& t);

// Attaches the index files named in the list (split at blanks and commas; ".NDX" is
// added to each name); the first becomes the master. False when any failed.
bool AttachIndexes(DbTable& t, std::string_view names);

// Creates file name + ".NDX" from the key expression over every record of the table,
// and attaches it as the only index.
bool CreateIndex(DbTable& t, std::string_view expression, std::string_view name);

// A new index file of that name holding the key expression's entries for every record
// of the table (not attached); nullptr when the expression is refused or the file
// cannot be written (DbError says why).
std::unique_ptr<NdxIndex> BuildIndex(DbTable& t, std::string_view expression, const std::string& file_name);

// An index file by its name and key expression.
struct IndexDefinition {
  std::string file_name;
  std::string expression;
};
std::vector<IndexDefinition> AttachedIndexes(const DbTable& t);
// Rebuilds the index files for the table as it is now (not attached): packing does this
// for the indexes it detaches, so that one attached again afterwards is right.
void RebuildIndexes(DbTable& t, const std::vector<IndexDefinition>& indexes);

// After record n was written (asked for as requested): enters the buffer's key into
// the master index. old_record: the record's bytes before the write, when known.
void EnterMasterKey(DbTable& t, int32_t n, int32_t requested, const uint8_t* old_record);

}  // namespace morven
