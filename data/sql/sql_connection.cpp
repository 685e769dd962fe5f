// Connecting to a data source (function 0x7D) and disconnecting (0x7C, and the
// shutdown). The driver manager is loaded by the first connect and unloaded by the
// disconnect.
#include <span>
#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "data/data_state.h"
#include "data/sql/sql_commands.h"
#include "platform/odbc/driver_manager.h"
#include "platform/odbc/driver_text.h"

namespace morven {

namespace {

namespace odbc = platform::odbc;

// Frees the connection's handles (whichever exist) and clears the connected flag.
void ReleaseConnection() {
  const odbc::EntryPoints& dm = odbc::DriverManager();
  if (Odbc.connection != nullptr) dm.SQLFreeConnect(Odbc.connection);
  if (Odbc.environment != nullptr) dm.SQLFreeEnv(Odbc.environment);
  Odbc.connection = nullptr;
  Odbc.environment = nullptr;
  Odbc.connected = false;
}

// Ends the connection and unloads the driver manager.
void Disconnect() {
  odbc::DriverManager().SQLDisconnect(Odbc.connection);
  ReleaseConnection();
  odbc::UnloadDriverManager();
}

// The driver connect with no parent window and an output buffer of 256 bytes. An
// empty connection string asks the driver manager to prompt, which it cannot do
// without a window: such a connect fails.
bool DriverConnect(const ShortString& connection_string) {
  const odbc::EntryPoints& dm = odbc::DriverManager();
  if (!odbc::Succeeded(dm.SQLAllocEnv(&Odbc.environment))) return false;
  if (!odbc::Succeeded(dm.SQLAllocConnect(Odbc.environment, &Odbc.connection))) return false;
  std::string text = odbc::ToDriverText(connection_string.View());
  odbc::SQLCHAR completed[256];
  odbc::SQLSMALLINT completed_length = 0;
  odbc::SQLRETURN r =
      dm.SQLDriverConnect(Odbc.connection, nullptr, reinterpret_cast<odbc::SQLCHAR*>(text.data()),
                          static_cast<odbc::SQLSMALLINT>(text.size()), completed, sizeof completed, &completed_length,
                          connection_string.Empty() ? odbc::kDriverPrompt : odbc::kDriverComplete);
  return odbc::Succeeded(r);
}

// A run that ends inside an execution drops its statement; an open connection is
// closed so that the driver and the server finish cleanly.
void CloseOdbcAtEnd() {
  if (Odbc.statement != nullptr) odbc::DriverManager().SQLFreeStmt(Odbc.statement, odbc::kDrop);
  Odbc.statement = nullptr;
  if (Odbc.connected) Disconnect();
}

const ShutdownStep kOdbcAtEnd{ShutdownPhase::CloseOdbc, "ODBC connection", CloseOdbcAtEnd};

}  // namespace

namespace {

// A connection string for the trace: the values of password keys are left out.
std::string ConnectionForTrace(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t end = text.find(';');
    const std::string_view pair = text.substr(0, end);
    const size_t equals = pair.find('=');
    ShortString key(TrimBlanks(pair.substr(0, equals == std::string_view::npos ? pair.size() : equals)));
    UpperText(key);
    if (equals != std::string_view::npos && (key.View() == "PWD" || key.View() == "PASSWORD"))
      out += std::string(pair.substr(0, equals + 1)) + "***";
    else out += std::string(pair);
    if (end == std::string_view::npos) break;
    out += ';';
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

void SqlDisconnectCommand() {
  LineHandled = true;
  if (!Odbc.connected) RunError(500, "");
  Disconnect();
  if (Tracing(TraceChannel::kSql)) TraceEvent(TraceChannel::kSql, "disconnect");
}

// 0x7D: connection string (string form of any argument); 1 when connected, else 0.
// A connection that is still open is closed first; a failed connect shows nothing.
void SqlConnectFunction() {
  ReadArgument(')', kKindAny);
  const ShortString connection_string = StringValue;
  if (Odbc.connected) Disconnect();
  if (!odbc::LoadDriverManager()) RunError(501, "");
  Odbc.connected = DriverConnect(connection_string);
  if (!Odbc.connected) ReleaseConnection();
  IntegerResult(Odbc.connected ? 1 : 0);
  if (Tracing(TraceChannel::kSql))
    TraceEvent(TraceChannel::kSql, "connect " + QuotedForTrace(ConnectionForTrace(connection_string.View())) +
                                       (Odbc.connected ? ": connected" : ": failed"));
}

}  // namespace morven
