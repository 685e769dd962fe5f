#pragma once
// The state of the data subsystem, in one place; defined in data/data_state.cpp: how
// files are opened and how the last file operation failed (the program reads and clears
// that through a system variable), the current table slot, and the ODBC connection with
// the settings that shape result text. Each table slot's own state is its DbTable
// (data/dbase/dbase_table.h).
#include <cstdint>
#include <string>

#include "core/values/short_string.h"
#include "platform/odbc/odbc_api.h"

namespace morven {

// Low two bits: access for existing files (0 read, 1 write, 2 and 3 read and write);
// bits 4 to 6: the sharing granted to other processes.
extern uint8_t FileOpenMode;

// 0, the code of the last failing file operation, or the runtime's own codes 100 to 105.
extern int32_t PendingIoError;

// Set by the directory listing functions: 0 after an entry was found, 18 after none.
extern int32_t PendingListingError;

enum : int32_t {
  kIoShortRead = 100,
  kIoShortWrite = 101,
  kIoRenameOpenChannel = 102,
  kIoChannelNotOpen = 103,
  kIoNotOpenForReading = 104,
  kIoNotOpenForWriting = 105,
};

// The number of the table the record and field functions use (CurrentTable); 0 at start.
extern int32_t CurrentTable;

// The ODBC state: one connection at a time, the statement being executed, the result
// counter and the three settings that shape result text.
struct OdbcState {
  // Set by a successful connect; cleared by disconnect (a later execute or disconnect
  // then ends with message 500) and at start.
  bool connected = false;
  // The handles of the current connection; null while not connected.
  platform::odbc::SQLHENV environment = nullptr;
  platform::odbc::SQLHDBC connection = nullptr;
  // The statement of the execution in progress: made and dropped by each execution;
  // the shutdown drops it when a run ends in the middle of one.
  platform::odbc::SQLHSTMT statement = nullptr;
  // Rows delivered by the last query, rows changed by the last other statement (0 when
  // none), -1 when the last statement failed; system variable 0xB8.
  int32_t result_counter = 0;
  // After every field of a result line: empty or one character ("|" at start).
  std::string separator = "|";
  // Around every field of SQL.DAT: empty or one character (empty at start).
  std::string quote;
  // Stands for a null value ("NULL" at start).
  ShortString null_text{"NULL"};
};

extern OdbcState Odbc;

// The widest result the column table holds.
constexpr int kMaxResultColumns = 129;

}  // namespace morven
