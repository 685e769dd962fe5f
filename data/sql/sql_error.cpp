/*
 * Shows ODBC failures in a message box titled with message 503, then redraws the main window. A
 * failure can be the driver's diagnostic, fetched with SQLError for the current environment,
 * connection and given statement and then converted from driver text, or a text the runtime writes
 * itself. Only the part after the last "]" of a driver message is shown.
 */
#include "data/sql/sql_error.h"

#include <cstring>
#include <string>

#include "console/main_window.h"
#include "core/errors/message_table.h"
#include "core/values/short_string.h"
#include "data/data_state.h"
#include "platform/odbc/driver_manager.h"
#include "platform/odbc/driver_text.h"
#include "platform/user/dialogs/message_box.h"

namespace morven {

namespace odbc = platform::odbc;

std::string_view TextAfterOrigins(std::string_view message) {
  // For example, "[Driver][Server]Table not found" becomes "Table not found".
  size_t bracket = message.rfind(']');
  return bracket == std::string_view::npos ? message : message.substr(bracket + 1);
}

void ShowOdbcErrorText(std::string_view text) {
  // The text passes through a ShortString, so only what that holds reaches the box.
  const ShortString shown(text);
  platform::MessageBox(shown.View(), MessageText(503), platform::kMbIconError | platform::kMbOk);
  RefreshMainWindowAfterBox();
}

void ShowOdbcError(odbc::SQLHSTMT statement) {
  // The longest message ODBC defines (SQL_MAX_MESSAGE_LENGTH), as UTF-8.
  constexpr size_t kMaxMessage = 512;
  odbc::SQLCHAR state[6] = {};
  odbc::SQLINTEGER native = 0;
  odbc::SQLCHAR message[odbc::DriverBufferFor(kMaxMessage)] = {};
  odbc::SQLSMALLINT length = 0;
  odbc::SQLRETURN r = odbc::DriverManager().SQLError(Odbc.environment, Odbc.connection, statement, state, &native,
                                                     message, sizeof message, &length);
  std::string text;
  // If SQLError itself fails, the text stays empty and the box shows no message.
  if (odbc::Succeeded(r)) {
    const char* bytes = reinterpret_cast<const char*>(message);
    // The length search is bounded by the buffer, so an unterminated message cannot be read beyond
    // it.
    text = odbc::FromDriverText({bytes, strnlen(bytes, sizeof message - 1)}, kMaxMessage);
  }
  ShowOdbcErrorText(TextAfterOrigins(text));
}

}  // namespace morven
