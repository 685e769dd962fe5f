#pragma once
// What a table does with its NDX indexes: computing keys from key expressions,
// attaching and creating index files, and keeping the master index up to date.
#include <cstdint>
#include <memory>
#include <optional>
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
bool AttachIndexes(DbTable& t, std::string_view names, const OpenMode& mode);

// Creates file name + ".NDX" from the key expression over every record of the table,
// and attaches it as the only index.
bool CreateIndex(DbTable& t, std::string_view expression, std::string_view name, const OpenMode& mode);

// The form of an index file's keys.
struct IndexShape {
  int32_t key_length = 0;
  bool numeric = false;  // keys are numbers (dates and numeric fields) rather than texts
};

// The shape the runtime gives an index of the key expression: every term must name a
// field, their lengths make the key length, and a single date or numeric field makes a
// numeric index. Nothing (DbError 601) for an expression that cannot be indexed.
std::optional<IndexShape> ShapeOfIndex(const DbTable& t, std::string_view expression);

// A new index file (file_name for messages, host_path on disk) of that shape holding
// the key expression's entries for every record of the table, not attached. nullptr
// when the file cannot be written; a key that cannot be computed is recorded in DbError
// and entered as far as it could be.
std::unique_ptr<NdxIndex> FillIndex(DbTable& t, std::string_view expression, const IndexShape& shape,
                                    const std::string& file_name, const std::string& host_path, const OpenMode& mode);

// ShapeOfIndex and FillIndex for the index file of that program name.
std::unique_ptr<NdxIndex> BuildIndex(DbTable& t, std::string_view expression, const std::string& file_name,
                                     const OpenMode& mode);

// An index file by its name and key expression.
struct IndexDefinition {
  std::string file_name;
  std::string expression;
};
std::vector<IndexDefinition> AttachedIndexes(const DbTable& t);
// Rebuilds the index files for the table as it is now (not attached): packing does this
// for the indexes it detaches, so that one attached again afterwards is right.
void RebuildIndexes(DbTable& t, const std::vector<IndexDefinition>& indexes, const OpenMode& mode);

// After record n was written (asked for as requested): enters the buffer's key into
// the master index. old_record: the record's bytes before the write, when known.
void EnterMasterKey(DbTable& t, int32_t n, int32_t requested, const uint8_t* old_record);

}  // namespace morven
