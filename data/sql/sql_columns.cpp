/*
 * Builds the column table of a query result. For each column, the driver reports its name, SQL
 * type and size; a display width is derived from these through a per-type rule, and a character
 * buffer sized from that width is bound so every fetch writes the row's text into it. After a
 * fetch, ColumnValue reads that buffer back, turning the null indicator into the configured null
 * text and cutting other values to width - 1 characters.
 */
#include "data/sql/sql_columns.h"

#include <algorithm>
#include <cstring>

#include "data/data_state.h"
#include "platform/odbc/driver_manager.h"
#include "platform/odbc/driver_text.h"

namespace morven {
namespace {

namespace odbc = platform::odbc;

// The longest column name a result shows.
constexpr size_t kMaxColumnName = 128;

// A type's width is size * per_size + fixed.
struct WidthRule {
  odbc::SQLSMALLINT type;
  uint64_t per_size;
  uint64_t fixed;
};

// Worked widths: DECIMAL of size 10 is 10 * 1 + 2 = 12; VARBINARY of size 8 is 8 * 2 = 16; INTEGER
// is 11 whatever its size.
constexpr WidthRule kWidthRules[] = {
    {odbc::kSqlNumeric, 1, 2},      {odbc::kSqlDecimal, 1, 2},  {odbc::kSqlInteger, 0, 11},
    {odbc::kSqlDate, 0, 11},        {odbc::kSqlSmallInt, 0, 6}, {odbc::kSqlFloat, 0, 22},
    {odbc::kSqlDouble, 0, 22},      {odbc::kSqlReal, 0, 13},    {odbc::kSqlTime, 0, 8},
    {odbc::kSqlTimestamp, 0, 23},   {odbc::kSqlBit, 0, 1},      {odbc::kSqlTinyInt, 0, 4},
    {odbc::kSqlBigInt, 0, 20},      {odbc::kSqlBinary, 2, 0},   {odbc::kSqlVarBinary, 2, 0},
    {odbc::kSqlLongVarChar, 0, 50},
};
// Any type not listed gets size + 1, e.g. a size-20 character column is 21 wide, so its values
// keep up to 20 characters.
constexpr WidthRule kOtherTypes{0, 1, 1};

// Drivers report sizes up to 2^31 and more for unbounded types; a value never shows
// more than this many characters, so that 129 such columns still fit in memory.
constexpr uint64_t kMaxDisplayWidth = 32767;

}  // namespace

size_t DisplayWidth(odbc::SQLSMALLINT type, odbc::SQLULEN size, size_t name_length) {
  const WidthRule* rule = &kOtherTypes;
  for (const WidthRule& r : kWidthRules)
    if (r.type == type) rule = &r;
  // Capping the size first keeps the product from overflowing: binary of size 2^31 becomes 32767 *
  // 2 = 65534, then is capped again to 32767.
  uint64_t capped_size = std::min<uint64_t>(size, kMaxDisplayWidth);
  uint64_t width = std::min(capped_size * rule->per_size + rule->fixed, kMaxDisplayWidth);
  // A column is never narrower than its name: an INTEGER column named "CUSTOMER_NUMBER" is 15
  // wide, not 11.
  return std::max<size_t>(static_cast<size_t>(width), name_length);
}

bool BindResultColumns(odbc::SQLHSTMT statement, int count, std::vector<ResultColumn>& columns) {
  const odbc::EntryPoints& dm = odbc::DriverManager();
  // Bound buffers and indicators must not move: the table is made at its full size.
  columns.clear();
  columns.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ResultColumn& c = columns[static_cast<size_t>(i)];
    auto number = static_cast<odbc::SQLUSMALLINT>(i + 1);
    odbc::SQLCHAR name[odbc::DriverBufferFor(kMaxColumnName)] = {};
    odbc::SQLSMALLINT name_length = 0, type = 0, decimals = 0, nullable = 0;
    odbc::SQLULEN size = 0;
    if (!odbc::Succeeded(
            dm.SQLDescribeCol(statement, number, name, sizeof name, &name_length, &type, &size, &decimals, &nullable)))
      return false;
    const char* name_bytes = reinterpret_cast<const char*>(name);
    c.name = odbc::FromDriverText({name_bytes, strnlen(name_bytes, sizeof name - 1)}, kMaxColumnName);
    c.width = DisplayWidth(type, size, c.name.size());
    // The buffer holds width - 1 characters; the guard keeps a width of 0 from wrapping below
    // zero.
    c.capacity = odbc::DriverBufferFor(c.width - (c.width > 0 ? 1 : 0));
    c.buffer = std::make_unique<char[]>(c.capacity);
    if (!odbc::Succeeded(dm.SQLBindCol(statement, number, odbc::kCharTarget, c.buffer.get(),
                                       static_cast<odbc::SQLLEN>(c.capacity), &c.indicator)))
      return false;
  }
  return true;
}

std::string ColumnValue(const ResultColumn& column) {
  if (column.indicator == odbc::kNullData) return Odbc.null_text.Str();
  // The length search stops at capacity - 1, so a buffer without a terminator is never read past
  // its end.
  size_t length = strnlen(column.buffer.get(), column.capacity - 1);
  return odbc::FromDriverText({column.buffer.get(), length}, column.width > 0 ? column.width - 1 : 0);
}

}  // namespace morven
