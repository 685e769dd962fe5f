#include "tools/table_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/dbase/dbase_index.h"
#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_file.h"
#include "data/dbase/format/dbase_format.h"
#include "data/dbase/format/dbase_key_expression.h"
#include "data/dbase/format/dbase_memo_blocks.h"
#include "data/dbase/format/dbase_ndx.h"
#include "data/dbase/format/dbase_ndx_key.h"
#include "platform/le_bytes.h"

namespace morven {
namespace {

constexpr size_t kFileBuffer = 16384;
// Problems of one kind beyond this many are counted, not listed.
constexpr int kListedPerKind = 10;

class Report {
 public:
  explicit Report(std::string file) : file_(std::move(file)) {}
  void Problem(const std::string& kind, const std::string& text) {
    ++problems_;
    if (++per_kind_[kind] <= kListedPerKind) std::printf("%s: %s\n", file_.c_str(), text.c_str());
  }
  void Repaired(const std::string& text) { std::printf("%s: repaired: %s\n", file_.c_str(), text.c_str()); }
  // Worth knowing, but no damage: the exit code stays 0.
  void Note(const std::string& text) { std::printf("%s: note: %s\n", file_.c_str(), text.c_str()); }
  void Summary() const {
    for (const auto& [kind, count] : per_kind_)
      if (count > kListedPerKind) std::printf("%s: %d more: %s\n", file_.c_str(), count - kListedPerKind, kind.c_str());
  }
  int problems() const { return problems_; }

 private:
  std::string file_;
  int problems_ = 0;
  std::map<std::string, int> per_kind_;
};

std::string DbErrorText() { return std::string(DbError.detail.View()); }

struct Table {
  std::string path;
  BufferedFile file{kFileBuffer};
  TableHeader header;
  std::vector<FieldDescriptor> fields;
  int64_t size = 0;
  int32_t whole_records = 0;  // the records the file holds in full

  // The records that can be checked: counted by the header and held by the file.
  int32_t Records() const { return std::min(header.record_count, whole_records); }
  int64_t RecordOffset(int32_t n) const { return header.header_length + int64_t{n - 1} * header.record_length; }
  bool Record(int32_t n, std::vector<uint8_t>& into) {
    into.resize(static_cast<size_t>(header.record_length));
    size_t got = 0;
    return file.Read(RecordOffset(n), into.data(), into.size(), got) == 0 && got == into.size();
  }
};

// Header and descriptors; false when the file is no table that could be repaired.
bool ReadTable(Table& t, bool repair, Report& report) {
  const auto access = repair ? platform::Access::ReadWrite : platform::Access::Read;
  if (int32_t code = t.file.Open(t.path, access, false, false, 0)) {
    report.Problem("open", "cannot be opened (code " + std::to_string(code) + ")");
    return false;
  }
  t.file.Size(t.size);
  uint8_t head[32];
  size_t got = 0;
  t.file.Read(0, head, sizeof head, got);
  // The record count is checked below against the file: here only the header itself.
  FormatCheck check = ParseTableHeader(head, got, INT64_MAX / 4, t.header);
  if (check.code == 0 && t.size < t.header.header_length)
    check = FormatCheck{kDbBadHeader, "Tabellenkopf unvollst\xE4ndig"};
  if (check.code == 0) {
    std::vector<uint8_t> area(static_cast<size_t>(t.header.header_length - 32));
    t.file.Read(32, area.data(), area.size(), got);
    check = ParseDescriptors(t.header, area.data(), got, t.fields);
  }
  if (check.code != 0) {
    report.Problem("header", "no usable table header: " + check.reason);
    return false;
  }
  t.whole_records = static_cast<int32_t>((t.size - t.header.header_length) / t.header.record_length);
  return true;
}

// The record count against the records the file holds, and the end marker after them.
// The number of problems left. A table without the end marker is no damage: the
// runtime and other readers read it completely, and shapefile and GIS tools write
// none; --repair adds it.
int CheckRecordCount(Table& t, bool repair, Report& report) {
  const int32_t count = t.header.record_count;
  const int64_t records_end = t.RecordOffset(t.whole_records + 1);
  const int64_t tail = t.size - records_end;
  uint8_t last = 0;
  size_t got = 0;
  if (tail == 1) t.file.Read(records_end, &last, 1, got);
  bool sound = true;
  if (count > t.whole_records) {
    report.Problem("count", "the header counts " + std::to_string(count) + " records, the file holds " +
                                std::to_string(t.whole_records));
    sound = false;
  } else if (count < t.whole_records) {
    report.Problem("count", std::to_string(t.whole_records - count) + " records past the header's count of " +
                                std::to_string(count) + " (a run ended before it wrote the count)");
    sound = false;
  }
  const bool no_end_marker = tail == 0;
  if (no_end_marker) {
    report.Note("no end marker after the last record (the table reads completely; --repair adds it)");
  } else if (tail != 1 || last != kFileEnd) {
    report.Problem("end", std::to_string(tail) + " bytes after the last record instead of the end marker");
    sound = false;
  }
  if (sound && !(repair && no_end_marker)) return 0;
  if (!repair) return 1;
  // Every whole record the file holds counts: the ones past the old count were written
  // by a run that was killed before it could count them.
  uint8_t bytes[4];
  platform::WriteLe32(bytes, static_cast<uint32_t>(t.whole_records));
  const uint8_t end = kFileEnd;
  if (t.file.Write(4, bytes, 4) != 0 || t.file.Write(records_end, &end, 1) != 0 ||
      t.file.Truncate(records_end + 1) != 0) {
    report.Problem("repair", "the record count and end marker could not be written");
    return 1;
  }
  t.header.record_count = t.whole_records;
  report.Repaired("record count " + std::to_string(t.whole_records) + " and end marker");
  return 0;
}

// Every memo field refers to no memo, or to a block inside the memo file that no other
// record refers to. The number of problems (they are only reported).
int CheckMemos(Table& t, Report& report) {
  const int before = report.problems();
  std::vector<int> memo_fields;
  for (size_t i = 0; i < t.fields.size(); ++i)
    if (t.fields[i].type == 'M') memo_fields.push_back(static_cast<int>(i));
  if (memo_fields.empty() || t.header.version != kVersionMemo) return 0;
  BufferedFile memo(kFileBuffer);
  const std::string memo_path = MemoHostPathBeside(t.path);
  if (memo.Open(memo_path, platform::Access::Read, false, false, 0) != 0) {
    report.Problem("memo file", "the memo file " + memo_path + " cannot be opened");
    return 1;
  }
  const int32_t blocks = MemoFileBlocks(memo);
  std::map<int64_t, int32_t> owner;
  std::vector<uint8_t> record;
  for (int32_t n = 1; n <= t.Records() && t.Record(n, record); ++n) {
    for (int field : memo_fields) {
      const FieldDescriptor& f = t.fields[static_cast<size_t>(field)];
      std::string_view text(reinterpret_cast<const char*>(record.data()) + f.offset, f.length);
      const int64_t block = MemoBlockNumber(text);
      const std::string where = "record " + std::to_string(n) + ", field " + f.name.Str() + ": ";
      if (block < 0) {
        report.Problem("memo number", where + "no memo block number");
      } else if (block >= blocks) {
        report.Problem("memo block", where + "memo block " + std::to_string(block) + " is past the memo file's end");
      } else if (block > 0) {
        auto [it, first] = owner.emplace(block, n);
        if (!first)
          report.Problem("shared memo", where + "shares memo block " + std::to_string(block) + " with record " +
                                            std::to_string(it->second));
      }
    }
  }
  return report.problems() - before;
}

struct IndexEntry {
  int32_t record;
  std::string key;  // as stored
};

// The stored keys of every record for the index's expression; false when the
// expression names fields the table lacks.
bool ExpectedKeys(Table& t, const NdxIndex& index, std::vector<std::string>& keys) {
  keys.assign(1, std::string());
  std::vector<uint8_t> record;
  for (int32_t n = 1; n <= t.Records(); ++n) {
    ShortString text;
    std::string stored;
    if (!t.Record(n, record) || !KeyOfRecord(t.fields, index.expression(), record.data(), text) ||
        !NormalizeKey(text.View(), index.numeric(), true, static_cast<size_t>(index.key_length()), stored))
      stored.clear();
    keys.push_back(stored);
  }
  ShortString probe;
  std::vector<uint8_t> blank(static_cast<size_t>(t.header.record_length), ' ');
  return KeyOfRecord(t.fields, index.expression(), blank.data(), probe);
}

// Order and completeness: every record once, under its own key, keys ascending.
bool IndexIsSound(Table& t, NdxIndex& index, Report& report) {
  const int before = report.problems();
  std::vector<std::string> keys;
  if (!ExpectedKeys(t, index, keys)) {
    report.Problem("expression", "the key expression " + index.expression() + " names fields the table lacks");
    return false;
  }
  ClearDbError();
  std::vector<IndexEntry> entries;
  for (int32_t r = index.Move(NdxMove::First); r != 0 && !index.at_end() && !DbErrorSet();
       r = index.Move(NdxMove::Next))
    entries.push_back(IndexEntry{r, index.current_key()});
  if (DbErrorSet()) report.Problem("damaged", "damaged: " + DbErrorText());
  std::vector<int> seen(static_cast<size_t>(t.Records()) + 1, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const IndexEntry& e = entries[i];
    if (i > 0 && CompareKey(reinterpret_cast<const uint8_t*>(entries[i - 1].key.data()), entries[i - 1].key.size(),
                            e.key, index.numeric()) > 0)
      report.Problem("order", "the entry of record " + std::to_string(e.record) + " is out of order");
    if (e.record < 1 || e.record > t.Records()) {
      report.Problem("stray", "an entry for record " + std::to_string(e.record) + ", which the table lacks");
      continue;
    }
    if (seen[static_cast<size_t>(e.record)]++ == 1)
      report.Problem("twice", "record " + std::to_string(e.record) + " has more than one entry");
    if (e.key != keys[static_cast<size_t>(e.record)])
      report.Problem("key", "the entry of record " + std::to_string(e.record) + " has another key than the record");
  }
  for (int32_t n = 1; n <= t.Records(); ++n)
    if (seen[static_cast<size_t>(n)] == 0) report.Problem("missing", "no entry for record " + std::to_string(n));
  return report.problems() == before;
}

// A new index file in the old one's shape, filled by the engine as the runtime fills
// it (what dBase calls REINDEX). The table's count and end marker are sound by now.
bool RebuildIndex(Table& t, const std::string& path, const std::string& expression, const IndexShape& shape) {
  ClearDbError();
  const OpenMode mode{platform::Access::ReadWrite, 0};
  if (!OpenTableAt(1, t.path, t.path, mode)) return false;
  std::unique_ptr<NdxIndex> index = FillIndex(*TableInSlot(1), expression, shape, path, path, mode);
  if (index != nullptr) index->Close();
  CloseTable(1);
  return index != nullptr && !DbErrorSet();
}

int CheckIndex(Table& t, const std::string& path, bool repair) {
  Report report(path);
  ClearDbError();
  std::unique_ptr<NdxIndex> index = NdxIndex::Open(path, path, platform::Access::Read, 0);
  if (index == nullptr) {
    // Without a readable header the key expression is unknown: nothing to rebuild from.
    report.Problem("header", "cannot be read: " + DbErrorText());
    report.Summary();
    return report.problems();
  }
  if (IndexIsSound(t, *index, report)) {
    std::printf("%s: sound, %d entries\n", path.c_str(), t.Records());
    return 0;
  }
  report.Summary();
  if (!repair) return report.problems();
  const std::string expression = index->expression();
  const IndexShape shape{index->key_length(), index->numeric()};
  index->Close();
  index.reset();
  if (!RebuildIndex(t, path, expression, shape)) {
    std::printf("%s: could not be rebuilt: %s\n", path.c_str(), DbErrorText().c_str());
    return report.problems();
  }
  report.Repaired("rebuilt from " + expression + " with " + std::to_string(t.Records()) + " entries");
  return 0;
}

constexpr const char* kUsage = "usage: morven check TABLE.DBF [INDEX.NDX ...] [--repair]\n";

}  // namespace

int RunTableCheck(int argc, char** argv) {
  bool repair = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repair") == 0) repair = true;
    else files.emplace_back(argv[i]);
  }
  if (files.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Table table;
  table.path = files[0];
  Report report(table.path);
  if (!ReadTable(table, repair, report)) return 1;
  int remaining = CheckRecordCount(table, repair, report);
  remaining += CheckMemos(table, report);
  report.Summary();
  if (report.problems() == 0) std::printf("%s: sound, %d records\n", table.path.c_str(), table.header.record_count);
  for (size_t i = 1; i < files.size(); ++i) remaining += CheckIndex(table, files[i], repair);
  return remaining == 0 ? 0 : 1;
}

}  // namespace morven
