/*
 * Computes index keys from key expressions and manages the NDX index files attached to a table,
 * which sit in t.index.files with slot 0 as the master. AttachIndexes probes and opens each named
 * file into consecutive slots. CreateIndex detaches everything, then BuildIndex checks the
 * expression with ShapeOfIndex before FillIndex creates the file and enters every record's key.
 * EnterMasterKey updates only slot 0. Failures are recorded through SetDbError rather than thrown.
 */
#include "data/dbase/dbase_index.h"

#include <string>
#include <vector>

#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_key_expression.h"
#include "platform/posix/files/host_files.h"

namespace morven {
namespace {

// Reports the whole expression followed by the refused term in parentheses, e.g. "NAME+X (X)".
void RefuseTerm(std::string_view expression, std::string_view term) {
  ShortString text(expression);
  text.Append(" (");
  text.Append(term);
  text.Append(")");
  SetDbError(kDbBadExpression, text.View());
}

}  // namespace

int FieldOfTerm(const DbTable& t, std::string_view term) {
  while (!term.empty() && term.front() == ' ') term.remove_prefix(1);
  return FieldNamed(t.file->fields, term);
}

bool ComputeKey(const DbTable& t, std::string_view expression, const uint8_t* record, ShortString& key, bool report) {
  std::string_view refused;
  if (KeyOfRecord(t.file->fields, expression, record, key, &refused)) return true;
  // Passing report as false lets a caller compute a key silently, as EnterMasterKey does for the
  // old record.
  if (report) RefuseTerm(expression, refused);
  return false;
}

void DetachIndexes(DbTable& t) {
  for (auto& index : t.index.files) {
    if (index != nullptr) index->Close();
    index.reset();
  }
  // Every slot is reset, so afterwards no slot holds an index.
  t.index.active = false;
}

bool AttachIndexes(DbTable& t, std::string_view names, const OpenMode& mode) {
  DetachIndexes(t);
  bool sound = true;
  size_t count = 0;
  while (!names.empty()) {
    // For "A, B": end is 1, so name is "A" and " B" remains. Next end is 0, giving an empty name
    // that is skipped. Then "B" takes the rest.
    size_t end = names.find_first_of(" ,");
    std::string_view name = names.substr(0, end);
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    if (name.empty()) continue;
    // The name is cut to 64 characters before the extension is added.
    std::string file_name = std::string(name.substr(0, 64)) + ".NDX";
    // Every name beyond kMaxIndexes is reported on its own, and the loop still runs to the end of
    // the list.
    if (count == kMaxIndexes) {
      SetDbError(kDbBadIndex, file_name);
      sound = false;
      continue;
    }
    std::string host = platform::HostPath(file_name);
    {
      // Whether the file can be opened at all is checked first, as the open mode allows.
      platform::File probe;
      // The probe goes out of scope before NdxIndex::Open opens the file for real.
      if (probe.Open(host, mode.access, false, false, mode.sharing) != 0) {
        SetDbError(2, file_name);
        sound = false;
        continue;
      }
    }
    std::unique_ptr<NdxIndex> index = NdxIndex::Open(file_name, host, mode.access, mode.sharing);
    if (index == nullptr) {
      sound = false;
      continue;
    }
    // count advances only on success, so failed names leave no gaps and the first file that opens
    // becomes the master.
    t.index.files[count++] = std::move(index);
  }
  // The table can be active even when sound is false, as long as some file attached.
  t.index.active = count > 0;
  return sound;
}

std::optional<IndexShape> ShapeOfIndex(const DbTable& t, std::string_view expression) {
  IndexShape shape;
  int terms = 0;
  char first_type = 'C';
  bool sound = true;
  ForEachTerm(expression, [&](std::string_view term) {
    int field = FieldOfTerm(t, term);
    if (field < 0) {
      sound = false;
      return;
    }
    const FieldDescriptor& f = t.file->fields[static_cast<size_t>(field)];
    // Only the first term's type matters; it is used for a single-term expression.
    if (terms++ == 0) first_type = f.type;
    shape.key_length += f.length;
  });
  if (!sound || terms == 0) {
    SetDbError(kDbBadExpression, expression);
    return std::nullopt;
  }
  // A lone 'N' field of length 10 gives a numeric key of 8 bytes. A 'C' of 10 plus an 'N' of 5
  // gives a text key of 15.
  shape.numeric = terms == 1 && (first_type == 'D' || first_type == 'N');
  if (shape.numeric) shape.key_length = 8;
  // Keys longer than this leave fewer than two entries per block: no block could split.
  if (shape.key_length > kNdxMaxKeyLength || shape.key_length < 1 || expression.size() > kNdxMaxExpression) {
    SetDbError(kDbBadExpression, expression);
    return std::nullopt;
  }
  return shape;
}

std::unique_ptr<NdxIndex> FillIndex(DbTable& t, std::string_view expression, const IndexShape& shape,
                                    const std::string& file_name, const std::string& host_path, const OpenMode& mode) {
  std::unique_ptr<NdxIndex> index =
      NdxIndex::Create(file_name, host_path, expression, shape.numeric, shape.key_length, mode.sharing);
  if (index == nullptr) return nullptr;
  std::vector<uint8_t> record;
  for (int32_t n = 1; n <= t.file->record_count; ++n) {
    // A record that cannot be read ends the fill early, but the partial index is still returned.
    if (!ReadRecordBytes(t, n, record)) break;
    ShortString key;
    ComputeKey(t, index->expression(), record.data(), key, true);
    // Each record is entered with no requested position (-1) and no old-key hint.
    index->Enter(key.View(), n, -1, std::nullopt);
  }
  return index;
}

std::unique_ptr<NdxIndex> BuildIndex(DbTable& t, std::string_view expression, const std::string& file_name,
                                     const OpenMode& mode) {
  const std::optional<IndexShape> shape = ShapeOfIndex(t, expression);
  if (!shape) return nullptr;
  return FillIndex(t, expression, *shape, file_name, platform::HostPath(file_name), mode);
}

bool CreateIndex(DbTable& t, std::string_view expression, std::string_view name, const OpenMode& mode) {
  DetachIndexes(t);
  // Detaching first means a failed build leaves the table with no index attached.
  std::unique_ptr<NdxIndex> index = BuildIndex(t, expression, std::string(name) + ".NDX", mode);
  if (index == nullptr) return false;
  t.index.files[0] = std::move(index);
  t.index.active = true;
  MoveTo(t, MoveTarget::First);
  // The index stays attached even when an error was recorded while filling it; only the result
  // reports false.
  return !DbErrorSet();
}

std::vector<IndexDefinition> AttachedIndexes(const DbTable& t) {
  std::vector<IndexDefinition> attached;
  for (const auto& index : t.index.files)
    if (index != nullptr) attached.push_back(IndexDefinition{index->file_name(), index->expression()});
  return attached;
}

void RebuildIndexes(DbTable& t, const std::vector<IndexDefinition>& indexes, const OpenMode& mode) {
  for (const IndexDefinition& index : indexes)
    if (std::unique_ptr<NdxIndex> rebuilt = BuildIndex(t, index.expression, index.file_name, mode)) rebuilt->Close();
}

void EnterMasterKey(DbTable& t, int32_t n, int32_t requested, const uint8_t* old_record) {
  // Requires slot 0 to hold an index.
  NdxIndex& master = *t.index.files[0];
  ShortString key;
  ComputeKey(t, master.expression(), t.record.buffer.data(), key, true);
  ShortString old_key;
  // A key that cannot be computed from the old record simply drops the hint, without an error.
  const bool have_hint = old_record != nullptr && ComputeKey(t, master.expression(), old_record, old_key, false);
  master.Enter(key.View(), n, requested, have_hint ? std::optional(old_key.View()) : std::nullopt);
}

}  // namespace morven
