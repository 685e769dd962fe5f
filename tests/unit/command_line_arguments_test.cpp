#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace morven {
namespace {

TEST(CommandLineArguments, SplitByWindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"  a   b\tc ", {"a", "b", "c"}},
      {"LIB.DLL|Func|%&#|& /tmp/x y/P1.$", {"LIB.DLL|Func|%&#|&", "/tmp/x", "y/P1.$"}},
      {"\"C:\\Program Files\\a.exe\" x", {"C:\\Program Files\\a.exe", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"a\\\\b \\\\\"x y\\\\\"", {"a\\\\b", "\\x y\\"}},  // 2n backslashes before a quote: n, and the quote
      {"\\\"x\\\"", {"\"x\""}},                           // 2n+1: n and a literal quote
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},             // "" inside quotes
      {"\"open end", {"open end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitArguments(c.line), c.words) << c.line;
}

}  // namespace
}  // namespace morven
