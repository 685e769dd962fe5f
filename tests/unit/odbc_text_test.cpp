#include <gtest/gtest.h>

#include <string>

#include "data/sql/sql_columns.h"
#include "data/sql/sql_error.h"
#include "platform/odbc/driver_text.h"

namespace morven {
namespace {

namespace odbc = platform::odbc;

// What the drivers hand back is cut by the buffer anywhere, also inside a character.
TEST(FromDriverText, Cases) {
  struct Case {
    std::string utf8;
    size_t max_chars;
    std::string cp1252;
  } cases[] = {
      {"Stra\xC3\x9F"
       "e",
       10,
       "Stra\xDF"
       "e"},
      {"M\xC3\xBCller", 3, "M\xFCl"},  // at most max_chars characters
      {"ab\xC3", 10, "ab"},            // a sequence the buffer cut short
      {"ab\xF0\x9F\x98", 10, "ab"},
      {"\xF0\x9F\x98\x80"
       "x",
       10, "?x"},  // a character the code page lacks
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA \xE2\x82\xAC",
       10,
       "?\xF3"
       "d? \x80"},
      {"a\xFF"
       "b\x80"
       "c",
       10, "a?b?c"},  // bytes that are no UTF-8
      {"", 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(odbc::FromDriverText(c.utf8, c.max_chars), c.cp1252) << c.utf8;
  EXPECT_EQ(odbc::ToDriverText("Stra\xDF"
                               "e \x80"),
            "Stra\xC3\x9F"
            "e \xE2\x82\xAC");
}

TEST(DisplayWidth, NameLengthAndUnboundedSizes) {
  EXPECT_EQ(DisplayWidth(odbc::kSqlSmallInt, 5, 17), 17u);  // the name is wider
  EXPECT_EQ(DisplayWidth(12, 10, 4), 11u);                  // VARCHAR(10): every other type
  EXPECT_EQ(DisplayWidth(odbc::kSqlNumeric, 8, 1), 10u);
  EXPECT_EQ(DisplayWidth(odbc::kSqlVarBinary, 3, 1), 6u);
  // Sizes of unbounded types are capped, so that no buffer grows without limit.
  EXPECT_EQ(DisplayWidth(12, 0xFFFFFFFFFFFFFFFFul, 1), 32767u);
  EXPECT_EQ(DisplayWidth(odbc::kSqlBinary, 0x7FFFFFFFul, 1), 32767u);
  EXPECT_EQ(DisplayWidth(12, 0, 0), 1u);
}

TEST(TextAfterOrigins, Cases) {
  EXPECT_EQ(TextAfterOrigins("[unixODBC][SQLite]near \"x\": syntax error (1)"), "near \"x\": syntax error (1)");
  EXPECT_EQ(TextAfterOrigins("[a]"), "");
  EXPECT_EQ(TextAfterOrigins("ERROR: relation does not exist"), "ERROR: relation does not exist");
}

}  // namespace
}  // namespace morven
