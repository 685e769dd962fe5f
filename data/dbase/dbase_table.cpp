#include "data/dbase/dbase_table.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "data/dbase/dbase_index.h"
#include "data/dbase/dbase_memo.h"
#include "data/dbase/format/dbase_error.h"
#include "platform/le_bytes.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/locale_dates.h"

namespace morven {

namespace {

std::array<std::unique_ptr<DbTable>, kTableSlots + 1> g_tables;

int64_t RecordOffset(const DbTable& t, int32_t n) {
  return t.file->header_length + static_cast<int64_t>(n - 1) * t.file->record_length;
}

void PutCount(uint8_t* header, int32_t count) { platform::WriteLe32(header + 4, static_cast<uint32_t>(count)); }

// Reads header and descriptors through the larger buffer of the open step; the file is
// closed again afterwards. False when the file is no usable table (DbError says why).
bool ReadStructure(DbTable& t, const OpenMode& mode) {
  BufferedFile file(kTableHeaderBuffer);
  if (int32_t code = file.Open(t.file->host_path, mode.access, false, false, mode.sharing)) {
    SetDbIoError(code, t.file_name.View(), "Reset");
    return false;
  }
  uint8_t head[32];
  size_t got = 0;
  if (int32_t code = file.Read(0, head, sizeof head, got)) {
    SetDbIoError(code, t.file_name.View(), "Read");
    return false;
  }
  // The size after the header: records another runtime appends meanwhile make the file
  // longer than the count read, never shorter.
  int64_t size = 0;
  file.Size(size);
  TableHeader header;
  FormatCheck check = ParseTableHeader(head, got, size, header);
  if (check.code == 0) {
    std::vector<uint8_t> area(static_cast<size_t>(header.header_length - 32));
    if (int32_t code = file.Read(32, area.data(), area.size(), got)) {
      SetDbIoError(code, t.file_name.View(), "Read");
      return false;
    }
    check = ParseDescriptors(header, area.data(), got, t.file->fields);
  }
  file.Close();
  if (check.code != 0) {
    if (check.code == kDbNotDbase) {
      SetDbError(check.code, check.reason);
    } else {
      std::string text = check.reason + ": " + t.file_name.Str();
      SetDbError(check.code, text);
    }
    return false;
  }
  std::copy(std::begin(header.bytes), std::end(header.bytes), std::begin(t.file->header));
  t.file->has_memo = header.version == kVersionMemo;
  t.file->record_count = header.record_count;
  t.file->header_length = header.header_length;
  t.file->record_length = header.record_length;
  t.file->field_count = header.field_count;
  t.file->update_date = UpdateDateText(t.file->header);
  return true;
}

}  // namespace

DbTable* TableInSlot(int32_t n) {
  if (n < 1 || n > kTableSlots) return nullptr;
  return g_tables[static_cast<size_t>(n)].get();
}

namespace {

// The position of the extension's "." in name, or npos.
size_t ExtensionDot(std::string_view name) {
  size_t separator = name.find_last_of("\\:");
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return dot;
  if (separator != std::string_view::npos && dot < separator) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string WithExtension(std::string_view name, std::string_view ext) {
  std::string result(name);
  if (ExtensionDot(name) == std::string_view::npos) result += ext;
  return result;
}

std::string ReplaceExtension(std::string_view name, std::string_view ext) {
  size_t dot = ExtensionDot(name);
  std::string result(name.substr(0, dot));
  return result + std::string(ext);
}

void BlankBuffer(DbTable& t) {
  // Room for the end marker an append writes with the record.
  t.record.buffer.reserve(static_cast<size_t>(t.file->record_length) + 1);
  t.record.buffer.assign(static_cast<size_t>(t.file->record_length), ' ');
  t.record.deleted = false;
}

void StampHeaderDate(uint8_t* header) {
  platform::LocalDateTime now = platform::LocalNow();
  header[1] = static_cast<uint8_t>(now.year - 1900);
  header[2] = static_cast<uint8_t>(now.month);
  header[3] = static_cast<uint8_t>(now.day);
}

namespace {

// The file another slot already has open under the same host file, or nullptr.
std::shared_ptr<TableFile> SharedFileOf(const TableFile& opened, int32_t except) {
  for (int32_t k = 1; k <= kTableSlots; ++k) {
    DbTable* other = TableInSlot(k);
    if (k != except && other != nullptr && other->file->table.SameFileAs(opened.table)) return other->file;
  }
  return nullptr;
}

// The record count the file's header holds now, read past the buffer; `fallback` when
// it cannot be read or is no count.
int32_t CountOnFile(DbTable& t, int32_t fallback) {
  uint8_t bytes[4];
  size_t got = 0;
  t.file->table.DropBuffered();
  if (t.file->table.Read(4, bytes, sizeof bytes, got) != 0 || got < sizeof bytes) return fallback;
  const auto count = static_cast<int32_t>(platform::ReadLe32(bytes));
  return count < 0 || count == INT32_MAX ? fallback : count;
}

// Writes the header's date and record count, and the end marker after the last record.
// Where other runtimes may append too, the count is the file's, read under the update
// lock, so that a close never uncounts their records (every append and every pack
// writes its count at once, so the file's count is never behind this runtime's).
void WriteHeaderOfWrittenTable(DbTable& t) {
  TableFile& f = *t.file;
  std::optional<platform::UpdateLock> lock;
  int32_t count = f.record_count;
  if (f.table.OthersMayWrite()) {
    lock.emplace(f.table.file(), true);
    if (int32_t code = lock->code()) {
      SetDbIoError(code, t.file_name.View(), "Write");
      return;
    }
    count = CountOnFile(t, count);
  }
  StampHeaderDate(f.header);
  PutCount(f.header, count);
  if (int32_t code = f.table.Write(0, f.header, 8)) SetDbIoError(code, t.file_name.View(), "Write");
  const uint8_t end = kFileEnd;
  if (int32_t code = f.table.Write(RecordOffset(t, count + 1), &end, 1))
    SetDbIoError(code, t.file_name.View(), "Write");
}

// Opens the table of that file name in slot n: at the given host path, else at the
// file name's.
std::optional<int32_t> OpenNamed(int32_t n, std::string_view file_name, const std::optional<std::string>& host_path,
                                 const OpenMode& mode) {
  // A table still open in the slot is closed first, so that its header is complete.
  if (TableInSlot(n) != nullptr) CloseTable(n);
  auto t = std::make_unique<DbTable>();
  t->file_name.Assign(file_name);
  TableFile& f = *t->file;
  f.host_path = host_path ? *host_path : platform::HostPath(t->file_name.View());
  if (!ReadStructure(*t, mode)) return std::nullopt;
  if (f.has_memo) {
    t->memo_name.Assign(ReplaceExtension(t->file_name.View(), ".DBT"));
    f.memo_host_path = host_path ? MemoHostPathBeside(*host_path) : platform::HostPath(t->memo_name.View());
  }
  if (int32_t code = f.table.Open(f.host_path, mode.access, false, false, mode.sharing))
    SetDbIoError(code, t->file_name.View(), "Reset");
  std::shared_ptr<TableFile> shared = SharedFileOf(f, n);
  if (shared == nullptr) {
    if (f.has_memo) {
      if (int32_t code = f.memo.Open(f.memo_host_path, mode.access, false, false, mode.sharing))
        SetDbIoError(code, t->memo_name.View(), "Reset");
    }
    f.state = 1;
  } else {
    // Open in another slot: this slot works on the same engine state, so that neither
    // writes a record count or a buffered record the other has made stale. The file
    // opened here (f) is released.
    t->file = std::move(shared);
  }
  t->index.synced_at = platform::TickCount();
  t->record.number = 0;
  BlankBuffer(*t);
  DbTable& table = *t;
  g_tables[static_cast<size_t>(n)] = std::move(t);
  MoveTo(table, MoveTarget::First);
  return table.file->record_count;
}

}  // namespace

std::optional<int32_t> OpenTable(int32_t n, std::string_view name, const OpenMode& mode) {
  return OpenNamed(n, WithExtension(name, ".DBF"), std::nullopt, mode);
}

std::optional<int32_t> OpenTableAt(int32_t n, std::string_view name, const std::string& host_path,
                                   const OpenMode& mode) {
  return OpenNamed(n, name, host_path, mode);
}

std::string MemoHostPathBeside(const std::string& table_host_path) {
  size_t dot = table_host_path.rfind('.');
  size_t slash = table_host_path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return table_host_path + ".DBT";
  const bool lower =
      dot + 1 < table_host_path.size() && table_host_path[dot + 1] >= 'a' && table_host_path[dot + 1] <= 'z';
  return table_host_path.substr(0, dot) + (lower ? ".dbt" : ".DBT");
}

int32_t CloseTable(int32_t n) {
  DbTable* t = TableInSlot(n);
  if (t == nullptr) return 0;
  TableFile& f = *t->file;
  // Every close of a written table brings its header up to date; the files close with
  // the last slot that has them open.
  if (f.state == 2) WriteHeaderOfWrittenTable(*t);
  if (f.state != 0 && t->file.use_count() == 1) {
    if (f.table.IsOpen()) f.table.Close();
    if (f.memo.IsOpen()) f.memo.Close();
    f.state = 0;
  }
  DetachIndexes(*t);
  int32_t count = f.record_count;
  g_tables[static_cast<size_t>(n)].reset();
  return count;
}

void CloseAllTables(void (*failed)(int32_t slot)) {
  for (int32_t n = 1; n <= kTableSlots; ++n) {
    if (TableInSlot(n) == nullptr) continue;
    ClearDbError();
    CloseTable(n);
    if (DbErrorSet()) failed(n);
  }
}

bool ReadRecordBytes(DbTable& t, int32_t n, std::vector<uint8_t>& into) {
  into.resize(static_cast<size_t>(t.file->record_length));
  size_t got = 0;
  if (int32_t code = t.file->table.Read(RecordOffset(t, n), into.data(), into.size(), got)) {
    SetDbIoError(code, t.file_name.View(), "Read");
    return false;
  }
  if (got < into.size()) {
    SetDbIoError(kDbShortRead, t.file_name.View(), "Read");
    return false;
  }
  return true;
}

void MoveTo(DbTable& t, MoveTarget target, int32_t record) {
  if (t.file->record_count == 0) {
    t.record.at_end = true;
    return;
  }
  t.record.at_end = false;
  int32_t n = 0;
  bool have_read = false;
  NdxIndex* master = t.index.active ? t.index.files[0].get() : nullptr;
  if (master != nullptr) {
    switch (target) {
      case MoveTarget::First: n = master->Move(NdxMove::First); break;
      case MoveTarget::Last: n = master->Move(NdxMove::Last); break;
      case MoveTarget::Next: n = master->Move(NdxMove::Next); break;
      case MoveTarget::Previous: n = master->Move(NdxMove::Previous); break;
      case MoveTarget::Record:
        n = record;
        if (n >= 1 && n <= t.file->record_count) {
          // The record's own key tells where a sound index holds it.
          ShortString key;
          have_read = ReadRecordBytes(t, n, t.record.scratch);
          const bool hinted = have_read && ComputeKey(t, master->expression(), t.record.scratch.data(), key, false);
          if (!master->PositionOnRecord(n, hinted ? std::optional(key.View()) : std::nullopt)) return;
        }
        break;
    }
    if (target != MoveTarget::Record) t.record.at_end = master->at_end();
    if (t.record.at_end) return;
  } else {
    switch (target) {
      case MoveTarget::First: n = 1; break;
      case MoveTarget::Last: n = t.file->record_count; break;
      case MoveTarget::Previous: n = t.record.number > 1 ? t.record.number - 1 : 1; break;
      case MoveTarget::Next:
        n = t.record.number + 1;
        if (n > t.file->record_count) {
          t.record.at_end = true;
          return;
        }
        break;
      case MoveTarget::Record: n = record; break;
    }
  }
  if (n < 1 || n > t.file->record_count) {
    std::string text = "Datensatz " + std::to_string(n) + " nicht in der gefunden.";
    SetDbError(kDbShortRead, text);
    return;
  }
  if (!have_read && !ReadRecordBytes(t, n, t.record.scratch)) return;
  t.record.stored.swap(t.record.scratch);
  t.record.buffer.assign(t.record.stored.begin(), t.record.stored.end());
  t.record.stored_number = n;
  t.record.number = n;
  t.record.deleted = !t.record.buffer.empty() && t.record.buffer[0] == '*';
}

namespace {

// An appended record goes out with the end marker after it in one write (the one
// system call of an append), and the header's count follows at once, stored through
// the shared mapping of the header page: the file never holds a record its header does
// not count (but for the moment between the two). The record number, or 0.
int32_t WriteAppended(DbTable& t, int32_t target, bool through_mapping) {
  BufferedFile& file = t.file->table;
  t.record.buffer.push_back(kFileEnd);
  int32_t code = file.Write(RecordOffset(t, target), t.record.buffer.data(), t.record.buffer.size());
  t.record.buffer.pop_back();
  if (code == 0) {
    PutCount(t.file->header, target);
    code = through_mapping ? file.WriteHead(4, t.file->header + 4, 4) : file.Write(4, t.file->header + 4, 4);
  }
  if (code != 0) {
    SetDbIoError(code, t.file_name.View(), "Write");
    return 0;
  }
  return target;
}

// An append that other runtimes may make at the same time: under the update lock, at
// the end the file's header counts now, with the count written before the lock is let
// go. What others appended in between becomes part of this runtime's count, and the
// buffered bytes are dropped as stale.
int32_t AppendShared(DbTable& t) {
  platform::UpdateLock lock(t.file->table.file(), true);
  if (int32_t code = lock.code()) {
    SetDbIoError(code, t.file_name.View(), "Write");
    return 0;
  }
  const int32_t count = CountOnFile(t, t.file->record_count);
  if (count == INT32_MAX) {
    SetDbIoError(kDbShortWrite, t.file_name.View(), "Write");
    return 0;
  }
  const int32_t written = WriteAppended(t, count + 1, false);
  t.file->table.DropBuffered();
  return written;
}

// Writes the buffer as record `target`; beyond the count it is appended (where other
// runtimes may append too, at the file's true end). The record number, or 0.
int32_t StoreRecord(DbTable& t, int32_t target) {
  if (target <= t.file->record_count) {
    if (int32_t code = t.file->table.Write(RecordOffset(t, target), t.record.buffer.data(), t.record.buffer.size())) {
      SetDbIoError(code, t.file_name.View(), "Write");
      return 0;
    }
    return target;
  }
  if (!CopyBufferMemos(t)) return 0;
  return t.file->table.OthersMayWrite() ? AppendShared(t) : WriteAppended(t, target, true);
}

void SyncIndexWhenDue(DbTable& t) {
  if (!t.index.active) return;  // nothing to write, and no clock to read
  const uint32_t now = platform::TickCount();
  if (++t.index.unsynced_appends >= kIndexSyncAppends || now - t.index.synced_at >= kIndexSyncMillis) SyncIndex(t);
}

int32_t WriteRecordAs(DbTable& t, int32_t n, int32_t requested) {
  int32_t target = n;
  if (target < 1 || target > t.file->record_count) target = t.file->record_count + 1;
  const bool appended = target > t.file->record_count;
  // Nothing was stored when this fails: the record count stays as it was.
  target = StoreRecord(t, target);
  if (target == 0) return 0;
  if (appended) t.file->record_count = target;
  t.record.number = target;
  t.file->state = 2;
  t.memo.unowned.clear();
  if (t.index.active && t.index.files[0] != nullptr) {
    const bool known = t.record.stored_number == target && t.record.stored.size() == t.record.buffer.size();
    EnterMasterKey(t, target, requested, known ? t.record.stored.data() : nullptr);
  }
  t.record.stored = t.record.buffer;
  t.record.stored_number = target;
  if (appended) SyncIndexWhenDue(t);
  return target;
}

}  // namespace

bool SyncIndex(DbTable& t) {
  t.index.unsynced_appends = 0;
  t.index.synced_at = platform::TickCount();
  if (!t.index.active || t.index.files[0] == nullptr) return true;
  return t.index.files[0]->Flush();
}

int32_t WriteRecord(DbTable& t, int32_t n) {
  int32_t target = n == 0 ? t.record.number : n;
  return WriteRecordAs(t, target, target);
}

int32_t AppendRecord(DbTable& t) {
  // A new record has no entry yet: the index only inserts it and stands on it.
  int32_t written = WriteRecordAs(t, t.file->record_count + 1, 0);
  BlankBuffer(t);
  return written;
}

}  // namespace morven
