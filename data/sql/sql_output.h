#pragma once
// Where the lines of an execution go, by output mode: 0 the screen (lines as PRINT
// writes them), 1 the StringList, 2 the file "SQL.DAT" in the current directory,
// created anew for every query. Other modes show nothing; the rows are only counted.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace morven {

enum class ResultLine { Header, Rule, Row };

class ResultOutput {
 public:
  virtual ~ResultOutput() = default;
  // Screen and StringList pad every field to its column's width and show a rule
  // under the header; the file quotes its fields instead.
  virtual bool Padded() const { return true; }
  // Before the header of a result (the file is created here).
  virtual void Open() {}
  virtual void Line(std::string_view line, ResultLine kind) {}
  // What a statement without a result reports (on the screen only).
  virtual void Message(std::string_view text) {}
  // After the execution; false when lines could not be written.
  virtual bool Close() { return true; }
};

std::unique_ptr<ResultOutput> OutputFor(int32_t mode);

// Appends one field and the separator: padded with blanks or cut to `width`, or
// between quotes (neither padded nor cut).
void AppendField(std::string& line, std::string_view text, size_t width, bool padded);

}  // namespace morven
