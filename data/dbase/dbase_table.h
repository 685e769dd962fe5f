#pragma once
// The dBase engine's tables: fifteen table slots, each holding one open .DBF file (with
// its .DBT memo file and attached .NDX indexes), a record buffer, and the moves that
// fill it. One slot is the CurrentTable, on which the record and field functions work.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/short_string.h"
#include "data/dbase/format/dbase_file.h"
#include "data/dbase/format/dbase_format.h"
#include "data/dbase/format/dbase_ndx.h"
#include "platform/posix/files/file_io.h"

namespace morven {

constexpr int kTableSlots = 15;
constexpr int kMaxIndexes = 16;
constexpr size_t kTableBuffer = 4096;
constexpr size_t kTableHeaderBuffer = 8192;
constexpr size_t kMemoBuffer = 2048;
// A killed run (SIGKILL, a power cut of the process) leaves a table that other programs
// read as it was: every appended record is written together with the end marker after
// it, and the header's record count follows at once. The master index's changed blocks
// stay cached for speed; they reach the file after every kIndexSyncAppends appends and
// at the first append once kIndexSyncMillis have passed, so a killed run's index lacks
// at most the entries of the last interval (`morven check --repair` rebuilds it).
constexpr int32_t kIndexSyncAppends = 256;
constexpr uint32_t kIndexSyncMillis = 1000;

// How the engine opens an existing file: the access, and the program's file open mode,
// whose bits 4 to 6 are the sharing granted to other processes. The table functions
// hand in the mode in force when the file is opened.
struct OpenMode {
  platform::Access access = platform::Access::ReadWrite;
  uint8_t sharing = 0;
};

// What belongs to a table file rather than to a slot: the open files, the header and
// the structure. Slots that open the same file (under any name) share one TableFile,
// as they share the file on disk: a record one slot appends is counted in the other,
// and a close writes the count every slot sees.
struct TableFile {
  std::string host_path;
  BufferedFile table{kTableBuffer};
  std::string memo_host_path;
  BufferedFile memo{kMemoBuffer};
  uint8_t header[32] = {};
  uint8_t state = 0;  // 0 closed, 1 open and unchanged, 2 written to
  bool has_memo = false;
  ShortString update_date;
  int32_t record_count = 0;
  int16_t header_length = 0;
  int16_t record_length = 0;
  int16_t field_count = 0;
  std::vector<FieldDescriptor> fields;
};

// A slot's record: its number, the buffer the field functions read and write, and the
// flags of the last move.
struct RecordCursor {
  int32_t number = 0;           // the current record; 0 before the first
  std::vector<uint8_t> buffer;  // the current record; byte 0 is the deletion flag
  bool deleted = false;         // the current record carries the deletion flag
  bool at_end = false;          // a move went past the last record (or before the first)
  bool found = false;           // the last search found its key
  // The record as the file holds it, and its number (0: none), so that the master
  // index can find the entry of a rewritten record under its old key.
  std::vector<uint8_t> stored;
  int32_t stored_number = 0;
  // A record a move reads before it is known to succeed (the buffer survives a failed
  // move). Buffer, stored copy and this keep their storage from record to record:
  // moves and writes allocate nothing.
  std::vector<uint8_t> scratch;
};

// A slot's attached indexes, the first the master that orders the moves.
struct IndexSet {
  std::array<std::unique_ptr<NdxIndex>, kMaxIndexes> files;  // [0] is the master
  bool active = false;                                       // the indexes follow the changes and order the moves
  int32_t unsynced_appends = 0;                              // appends since the master's blocks were last written
  uint32_t synced_at = 0;                                    // TickCount of that write
};

// The field a field function read or wrote last, for the field system variables.
struct FieldCursor {
  char type = ' ';
  int16_t decimals = 0;
  int16_t length = 0;
  ShortString name;
  int16_t number = 0;  // from 1
};

// The memo a memo function read or wrote last.
struct MemoCursor {
  int32_t start_block = 0;
  int16_t block_count = 0;
  int32_t record = 0;  // the record whose memo was read or written last
  int32_t wrap_width = 80;
  int32_t result = 0;
  // Memo blocks written at the file's end for the buffer since the last record write:
  // they belong to no record yet, so the record written next may take them as they are.
  std::vector<int32_t> unowned;
};

// One slot's view of an open table: its file, shared with the other slots that opened
// it, and the slot's own record, indexes and field and memo cursors.
struct DbTable {
  ShortString file_name;  // as opened, extension added
  ShortString memo_name;  // empty without memo fields
  std::shared_ptr<TableFile> file = std::make_shared<TableFile>();
  RecordCursor record;
  IndexSet index;
  FieldCursor field;
  MemoCursor memo;
};

// The table in slot n (1..15), or nullptr.
DbTable* TableInSlot(int32_t n);
// A file name with its extension: ext is added when there is no "." after the last
// "\" or ":". ReplaceExtension puts ext in place of an existing one.
std::string WithExtension(std::string_view name, std::string_view ext);
std::string ReplaceExtension(std::string_view name, std::string_view ext);

// Opens the table file in slot n (an open table there is closed first) and moves to
// its first record: the open's result, or nullopt when the file cannot be read as a
// table (DbError says why; the slot is then empty).
std::optional<int32_t> OpenTable(int32_t n, std::string_view name, const OpenMode& mode);
// The same for a table whose host path the caller knows (name: for messages); its memo
// file is MemoHostPathBeside it.
std::optional<int32_t> OpenTableAt(int32_t n, std::string_view name, const std::string& host_path,
                                   const OpenMode& mode);
// The memo file beside a table's host path: its extension replaced by ".DBT", or by
// ".dbt" when the table's extension is in lower case.
std::string MemoHostPathBeside(const std::string& table_host_path);
// Closes the table in slot n: writes the header when it was written to, closes memo
// and index files, empties the slot. The record count it had.
int32_t CloseTable(int32_t n);
// Closes every open table, each with its failure (DbError) passed to `failed`.
void CloseAllTables(void (*failed)(int32_t slot));

enum class MoveTarget { First, Last, Next, Previous, Record };
// Moves the record buffer (in master-index order when indexes are attached).
void MoveTo(DbTable& t, MoveTarget target, int32_t record = 0);

// Reads record n into `into`; false (and DbError) when it cannot be read.
bool ReadRecordBytes(DbTable& t, int32_t n, std::vector<uint8_t>& into);

// Writes the buffer as record n (0: the current record; outside 1..count: appended)
// and keeps the master index up to date. requested is what the index is told was
// asked for (see NdxIndex::Enter). The number written, or 0 when the write failed.
int32_t WriteRecord(DbTable& t, int32_t n);
int32_t AppendRecord(DbTable& t);

// Writes the master index's changed blocks, so that the index file agrees with the
// records written so far. False on a failure (DbError).
bool SyncIndex(DbTable& t);

// Fills the buffer with blanks.
void BlankBuffer(DbTable& t);

// Today's date into header bytes 1..3.
void StampHeaderDate(uint8_t* header);

}  // namespace morven
