#pragma once
// A Windows command line split into its words by Windows' rules: blanks and tabs
// separate words outside double quotes; 2n backslashes before a quote are n
// backslashes and the quote opens or closes quoting, 2n+1 are n backslashes and a
// literal quote; "" inside quotes is a literal quote; other backslashes are literal.
#include <string>
#include <string_view>
#include <vector>

namespace morven {

std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

}  // namespace morven
