// Executing one SQL statement (0x7B): its result as text lines, or the number of rows
// it changed, in the chosen output mode.
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors/message_table.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/wrapping.h"
#include "data/data_state.h"
#include "data/sql/sql_columns.h"
#include "data/sql/sql_commands.h"
#include "data/sql/sql_error.h"
#include "data/sql/sql_output.h"
#include "platform/odbc/driver_manager.h"
#include "platform/odbc/driver_text.h"

namespace morven {
namespace {

namespace odbc = platform::odbc;

// The statement of one execution: allocated at its start and dropped at its end, also
// when a fatal error abandons the line. Only one exists at a time (Odbc.statement).
class StatementScope {
 public:
  StatementScope() {
    if (!odbc::Succeeded(odbc::DriverManager().SQLAllocStmt(Odbc.connection, &Odbc.statement)))
      Odbc.statement = nullptr;
  }
  ~StatementScope() {
    if (Odbc.statement != nullptr) odbc::DriverManager().SQLFreeStmt(Odbc.statement, odbc::kDrop);
    Odbc.statement = nullptr;
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

  odbc::SQLHSTMT handle() const { return Odbc.statement; }
};

// The driver's error for the statement in the box; the statement counts as failed.
void StatementFailed(odbc::SQLHSTMT statement) {
  ShowOdbcError(statement);
  Odbc.result_counter = -1;
}

bool ExecuteDirect(odbc::SQLHSTMT statement, std::string_view sql) {
  if (statement == nullptr) return false;
  std::string text = odbc::ToDriverText(sql);
  odbc::SQLRETURN r = odbc::DriverManager().SQLExecDirect(statement, reinterpret_cast<odbc::SQLCHAR*>(text.data()),
                                                          static_cast<odbc::SQLINTEGER>(text.size()));
  // A searched update or delete that finds no row may answer "no data": it did not fail.
  return odbc::Succeeded(r) || r == odbc::kNoData;
}

std::string HeaderLine(const std::vector<ResultColumn>& columns, bool padded) {
  std::string line;
  for (const ResultColumn& c : columns) AppendField(line, c.name, c.width, padded);
  return line;
}

std::string RuleLine(const std::vector<ResultColumn>& columns) {
  std::string line;
  for (const ResultColumn& c : columns) line.append(c.width + 1, '-');
  return line;
}

std::string RowLine(const std::vector<ResultColumn>& columns, bool padded) {
  std::string line;
  for (const ResultColumn& c : columns) AppendField(line, ColumnValue(c), c.width, padded);
  return line;
}

// A result wider than the column table is refused before anything is shown.
void RefuseWideResult(int count) {
  std::string text = "Zu viele Spalten im Ergebnis: " + std::to_string(count) +
                     " (h\xF6"
                     "chstens " +
                     std::to_string(kMaxResultColumns) + ")";
  ShowOdbcErrorText(text);
  Odbc.result_counter = -1;
}

// A query: the header, the rule (screen and StringList) and one line per row. A
// fetch that fails before the end shows the driver's error: the rows shown so far
// are not the whole result, so the counter is -1.
void WriteResult(odbc::SQLHSTMT statement, int count, ResultOutput& output) {
  output.Open();
  std::vector<ResultColumn> columns;
  if (!BindResultColumns(statement, count, columns)) {
    StatementFailed(statement);
    return;
  }
  const bool padded = output.Padded();
  output.Line(HeaderLine(columns, padded), ResultLine::Header);
  if (padded) output.Line(RuleLine(columns), ResultLine::Rule);
  const odbc::EntryPoints& dm = odbc::DriverManager();
  odbc::SQLRETURN r;
  while (odbc::Succeeded(r = dm.SQLFetch(statement))) {
    output.Line(RowLine(columns, padded), ResultLine::Row);
    // The counter wraps in 32 bits, as every integer counter of the runtime does.
    Odbc.result_counter = WrapAdd(Odbc.result_counter, 1);
  }
  if (r != odbc::kNoData) StatementFailed(statement);
}

// A statement without a result: the number of rows it changed. When that is below 1,
// "Operation erfolgreich!" and a commit on the connection.
void ReportChangedRows(odbc::SQLHSTMT statement, ResultOutput& output) {
  const odbc::EntryPoints& dm = odbc::DriverManager();
  odbc::SQLLEN rows = 0;
  if (!odbc::Succeeded(dm.SQLRowCount(statement, &rows))) rows = -1;
  if (rows < 1) {
    output.Message(MessageText(505));
    dm.SQLTransact(Odbc.environment, Odbc.connection, odbc::kCommit);
    Odbc.result_counter = 0;
    return;
  }
  Odbc.result_counter = rows > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rows);
  output.Message(std::to_string(Odbc.result_counter) + std::string(MessageText(504)));
}

}  // namespace

void SqlExecuteCommand() {
  if (!Odbc.connected) RunError(500, "");
  ReadArgument(',', kKindString);
  const ShortString sql = StringValue;
  ReadArgument(' ', kKindAny);
  const int32_t mode = IntValue;
  LineHandled = true;
  // The sql channel: the statement and its outcome, however the command ends.
  struct TraceOutcome {
    const ShortString& sql;
    ~TraceOutcome() {
      if (Tracing(TraceChannel::kSql))
        TraceEvent(TraceChannel::kSql,
                   "execute " + QuotedForTrace(sql.View()) + ": result " + std::to_string(Odbc.result_counter));
    }
  } trace{sql};

  Odbc.result_counter = 0;
  StatementScope statement;
  if (!ExecuteDirect(statement.handle(), sql.View())) {
    StatementFailed(statement.handle());
    return;
  }
  odbc::SQLSMALLINT count = 0;
  if (!odbc::Succeeded(odbc::DriverManager().SQLNumResultCols(statement.handle(), &count))) {
    StatementFailed(statement.handle());
    return;
  }
  if (count > kMaxResultColumns) {
    RefuseWideResult(count);
    return;
  }
  std::unique_ptr<ResultOutput> output = OutputFor(mode);
  if (count > 0) WriteResult(statement.handle(), count, *output);
  else ReportChangedRows(statement.handle(), *output);
  if (!output->Close()) {
    ShowOdbcErrorText("SQL.DAT kann nicht vollst\xE4ndig geschrieben werden!");
    Odbc.result_counter = -1;
  }
}

}  // namespace morven
