/*
 * Keeps the engine's one shared failure record and fills it: a code is mapped to a message number,
 * and the detail text is built from the code and a text. SetDbError always overwrites the record,
 * SetDbIoError writes only while DbErrorSet is false, and ClearDbError resets all three fields.
 */
#include "data/dbase/format/dbase_error.h"

#include <cstdio>

namespace morven {

DbErrorState DbError;

// Codes not listed, operating-system codes among them, fall to 600; for example 2 gives 601 and
// kDbNotDbase (157) gives 600.
int32_t DbMessageNumber(int32_t code) {
  switch (code) {
    case 0: return 0;
    case 2:
    case 3:
    case 800: return 601;
    case 100:
    case 501: return 608;
    case 601: return 611;
    case 602: return 612;
    case 603: return 613;
    case 604: return 614;
    case 605: return 615;
    case 801: return 602;
    case 802: return 603;
    case 803: return 604;
    case 901: return 605;
    case 902: return 606;
    default: return 600;
  }
}

// Example: code 13 with the text "A.DBF (Read)" maps to 600, so the detail is "13 : A.DBF (Read)";
// with an empty text it is "13 !".
ShortString DbDetail(int32_t code, std::string_view text) {
  ShortString detail;
  if (DbMessageNumber(code) == 600) {
    char number[16];
    std::snprintf(number, sizeof number, "%d ", static_cast<int>(code));
    detail.Assign(number);
  }
  if (text.empty()) {
    detail.Append('!');
  } else {
    detail.Append(": ");
    detail.Append(text);
  }
  return detail;
}

void ClearDbError() {
  // Every table function starts here: the detail's bytes past its length do not matter.
  DbError.number = 0;
  DbError.code = 0;
  DbError.detail.Clear();
}

void SetDbError(int32_t code, std::string_view text) {
  if (code == 0) {
    ClearDbError();
    return;
  }
  DbError.number = DbMessageNumber(code);
  DbError.code = code;
  DbError.detail = DbDetail(code, text);
}

void SetDbIoError(int32_t code, std::string_view file_name, std::string_view operation) {
  if (code == 0 || DbErrorSet()) return;
  ShortString text(file_name.substr(0, 64));
  text.Append(" (");
  text.Append(operation);
  text.Append(")");
  SetDbError(code, text.View());
}

}  // namespace morven
