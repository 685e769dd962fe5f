#pragma once
// What the debugger shows of a stopped program and changes in it: values of
// expressions, variables, elements, whole arrays, area variables' bytes, system
// variables and the value registers; the tables, files and windows in use; the
// listing. Expressions are written as in the listing (`@ADD(I&,1)`, `%{TICKS}`) and read
// by the interpreter's own argument reader, without boxes: what cannot be evaluated is
// said in `error`, and nothing of the program's state is changed by looking.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morven::debugger {

// The value of an expression as the front ends show it (UTF-8): strings in quotes,
// numbers as numbers; nothing when it cannot be evaluated.
std::optional<std::string> ValueOf(const std::string& expression, std::string& error);

// What `print` shows: "NAME = value" for a value, one line per element for a whole
// array (a name with its type character and no brackets, when an array of that name
// is declared), a dump of an area variable's bytes (NAME#), the value registers
// ($registers, or one of $int $long $float $string $type).
std::vector<std::string> PrintLines(const std::string& expression, std::string& error);

// `set TARGET = VALUE`: the assignment made as the program's own would make it.
bool Assign(const std::string& assignment, std::string& error);

// The open tables, files, and the program's windows, one line each.
std::vector<std::string> TableLines();
std::vector<std::string> FileLines();
std::vector<std::string> WindowLines();

// The listing's statements of lines first..last, each with its line number and the
// mark "=>" at `current`.
std::vector<std::string> ListingLines(int32_t first, int32_t last, int32_t current);

// A program line named by a number, or by a label (a procedure's listing label "L23",
// or a subroutine's label): then the first line run after the jump to it. Nothing
// when there is no such line.
std::optional<int32_t> LineOf(const std::string& where);

}  // namespace morven::debugger
