// Windows command lines split into arguments.
#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace morven::platform {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplittingTable) {
  struct Case {
    const char* line;
    Args args;
  };
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"prog", {"prog"}},
      {"  prog  a   b ", {"prog", "a", "b"}},
      {"prog\ta\tb", {"prog", "a", "b"}},
      // the program name: quotes without escapes, backslashes plain
      {R"("C:\Program Files\x.exe" a)", {R"(C:\Program Files\x.exe)", "a"}},
      {R"(C:\tools\x.exe "a b")", {R"(C:\tools\x.exe)", "a b"}},
      {R"("C:\dir\"x.exe)", {R"(C:\dir\x.exe)"}},
      {R"("unclosed name)", {"unclosed name"}},
      // quotes inside and around arguments
      {R"(p "a b" c)", {"p", "a b", "c"}},
      {R"(p a"b c"d)", {"p", "ab cd"}},
      {R"(p "")", {"p", ""}},
      {R"(p "" "")", {"p", "", ""}},
      {R"(p "a""b")", {"p", "a\"b"}},
      {R"(p "unclosed arg)", {"p", "unclosed arg"}},
      {R"(p "a b)", {"p", "a b"}},
      // backslashes: plain unless they come before a quote
      {R"(p a\b c\\d)", {"p", R"(a\b)", R"(c\\d)"}},
      {R"(p a\"b)", {"p", "a\"b"}},
      {R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p "C:\dir\\" next)", {"p", R"(C:\dir\)", "next"}},
      {R"(p "C:\dir\" next)", {"p", R"(C:\dir" next)"}},
      {R"(p \\\\)", {"p", R"(\\\\)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(c.line), c.args);
  }
}

}  // namespace
}  // namespace morven::platform
