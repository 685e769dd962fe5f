#include "data/sql/sql_output.h"

#include "console/console_output.h"
#include "core/errors/run_error.h"
#include "core/values/short_string.h"
#include "data/data_state.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "ui/string_list.h"

namespace morven {
namespace {

// Screen and StringList lines are short strings: what lies beyond 255 bytes is lost.
std::string_view ShortLine(std::string_view line) { return line.substr(0, kShortStringMax); }

class ScreenOutput : public ResultOutput {
 public:
  void Line(std::string_view line, ResultLine) override { WriteLine(ShortLine(line)); }
  void Message(std::string_view text) override { WriteLine(text); }
  // The screen's result ends with an empty line.
  bool Close() override {
    ConsoleWrite("\r\n");
    return true;
  }

 private:
  static void WriteLine(std::string_view text) {
    std::string out(text);
    out += "\r\n";
    ConsoleWrite(out);
  }
};

// A full list drops the lines that do not fit, with warning 507 for the header, for
// the rule, and once for the rows.
class ListOutput : public ResultOutput {
 public:
  void Line(std::string_view line, ResultLine kind) override {
    if (string_list::Add(ShortLine(line))) return;
    if (kind == ResultLine::Row && row_dropped_) return;
    if (kind == ResultLine::Row) row_dropped_ = true;
    RunWarning(507, "");
  }

 private:
  bool row_dropped_ = false;
};

// SQL.DAT: lines end with CR LF; the text is the program's own (Windows-1252).
class FileOutput : public ResultOutput {
 public:
  ~FileOutput() override { Flush(); }
  bool Padded() const override { return false; }
  void Open() override {
    if (file_.Open(platform::HostPath("SQL.DAT"), platform::Access::Write, true, true) != 0) RunError(506, "");
  }
  void Line(std::string_view line, ResultLine) override {
    pending_.append(line);
    pending_ += "\r\n";
    if (pending_.size() >= kFlushSize) Flush();
  }
  bool Close() override {
    Flush();
    file_.Close();
    return !failed_;
  }

 private:
  static constexpr size_t kFlushSize = 64 * 1024;

  void Flush() {
    if (pending_.empty() || !file_.IsOpen()) return;
    size_t put = 0;
    if (file_.Write(pending_.data(), pending_.size(), put) != 0 || put != pending_.size()) failed_ = true;
    pending_.clear();
  }

  platform::File file_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ResultOutput> OutputFor(int32_t mode) {
  switch (mode) {
    case 0: return std::make_unique<ScreenOutput>();
    case 1: return std::make_unique<ListOutput>();
    case 2: return std::make_unique<FileOutput>();
    default: return std::make_unique<ResultOutput>();
  }
}

void AppendField(std::string& line, std::string_view text, size_t width, bool padded) {
  if (padded) {
    std::string_view shown = text.substr(0, width);
    line.append(shown);
    line.append(width - shown.size(), ' ');
  } else {
    line += Odbc.quote;
    line.append(text);
    line += Odbc.quote;
  }
  line += Odbc.separator;
}

}  // namespace morven
