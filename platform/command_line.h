#pragma once
// Windows command lines. A program hands the system one line of text; the started
// program splits it into arguments by the rules of Windows' C runtime. On Linux the
// runtime does the splitting before it starts a host program, so the program sees
// the arguments a Windows program would have seen.
#include <string>
#include <string_view>
#include <vector>

namespace morven::platform {

// The arguments of a command line, the program name first:
// - the program name ends at the first blank or tab; when it starts with a double
//   quote it runs to the next double quote, and backslashes in it are plain;
// - the other arguments are separated by blanks and tabs; double quotes switch
//   between inside and outside quotes, where blanks belong to the argument, and ""
//   inside quotes is one double quote;
// - 2n backslashes before a double quote stand for n backslashes (the quote then
//   switches), 2n+1 for n backslashes and a literal double quote; backslashes
//   elsewhere are plain;
// - an unclosed quote runs to the end of the line.
// An empty line, or one of blanks only, has no arguments.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The words of a line of arguments only (no program name first): every word by the
// rules of the arguments above.
std::vector<std::string> SplitArguments(std::string_view line);

}  // namespace morven::platform
