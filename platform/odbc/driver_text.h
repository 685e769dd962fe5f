#pragma once
// Text across the ODBC boundary. Program text is Windows-1252; the drivers the
// runtime is used with (SQLite, PostgreSQL) take and give UTF-8. SQL text and
// connection strings are converted on the way in, names and values on the way out.
#include <cstddef>
#include <string>
#include <string_view>

namespace morven::platform::odbc {

// Windows-1252 to the driver's encoding.
std::string ToDriverText(std::string_view program_text);

// The driver's text in Windows-1252, at most max_chars characters. A character the
// code page lacks becomes "?", as Windows' own conversion does; an incomplete
// sequence at the end (a value cut off by its buffer) is left out.
std::string FromDriverText(std::string_view driver_text, size_t max_chars);

// The buffer size that holds `chars` characters of any text from the driver, and
// its terminating zero byte.
constexpr size_t DriverBufferFor(size_t chars) { return chars * 4 + 1; }

}  // namespace morven::platform::odbc
