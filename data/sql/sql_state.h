#pragma once
// The ODBC state of the runtime: one connection at a time, the statement being
// executed, the result counter and the three settings that shape result text.
#include <cstdint>
#include <string>

#include "core/values/short_string.h"
#include "platform/odbc/odbc_api.h"

namespace morven {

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
