#pragma once
// The column table of a result: each column's display width and the buffer its
// values are fetched into, as character data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/odbc/odbc_api.h"

namespace morven {

struct ResultColumn {
  std::string name;                      // Windows-1252, at most 128 characters
  size_t width = 0;                      // display width; a value keeps at most width - 1 characters
  std::unique_ptr<char[]> buffer;        // the driver's text of the fetched value
  size_t capacity = 0;                   // bytes of the buffer
  platform::odbc::SQLLEN indicator = 0;  // length of the value, or null
};

// The display width of a column of this SQL type and size whose name has
// `name_length` characters.
size_t DisplayWidth(platform::odbc::SQLSMALLINT type, platform::odbc::SQLULEN size, size_t name_length);

// Describes columns 1..count of the statement and binds a buffer to each. False when
// the driver refuses; the columns bound so far stay in `columns` (their buffers must
// live as long as the statement).
bool BindResultColumns(platform::odbc::SQLHSTMT statement, int count, std::vector<ResultColumn>& columns);

// The value of the fetched row as program text: the null text for a null value,
// otherwise at most width - 1 characters.
std::string ColumnValue(const ResultColumn& column);

}  // namespace morven
