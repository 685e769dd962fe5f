#pragma once
// The ODBC error box: the driver's message without its bracketed origin prefixes, in a
// box with the error icon titled "ODBC-Fehler". The program continues after it.
#include <string_view>

#include "platform/odbc/odbc_api.h"

namespace morven {

// Asks the driver manager for the error of `statement` (of the connection when it is
// null) and shows it.
void ShowOdbcError(platform::odbc::SQLHSTMT statement);

// Shows a failure the runtime itself finds in the same box (Windows-1252 text).
void ShowOdbcErrorText(std::string_view text);

// The text after the last "]" of a driver message. A message without any "]" names no
// origin (PostgreSQL's driver writes none): it is shown whole rather than as an empty
// box.
std::string_view TextAfterOrigins(std::string_view message);

}  // namespace morven
