// The settings that shape result text; they keep their values for the whole run.
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "data/data_state.h"
#include "data/sql/sql_commands.h"

namespace morven {

void SqlNullTextCommand() {
  ReadArgument(' ', kKindString);
  LineHandled = true;
  Odbc.null_text = StringValue;
}

// The first character is the separator, the second the quote; a missing character
// means none.
void SqlSeparatorsCommand() {
  ReadArgument(' ', kKindString);
  LineHandled = true;
  std::string_view text = StringValue.View();
  Odbc.separator = text.substr(0, 1);
  Odbc.quote = text.size() > 1 ? text.substr(1, 1) : std::string_view{};
}

}  // namespace morven
