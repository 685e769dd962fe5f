/*
 * Creates a table from a structure file. The file is read and parsed into fields, the table file
 * is written whole with today's date, and when any field has type M a one-block memo file is
 * written beside it. Each file goes through WriteWhole, which records a failing open or write in
 * DbError.
 */
#include "data/dbase/dbase_create.h"

#include "data/dbase/dbase_memo.h"
#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_error.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/locale_dates.h"

namespace morven {
namespace {

bool WriteWhole(const std::string& host_path, std::string_view name, const std::string& bytes, uint8_t sharing) {
  platform::File file;
  if (int32_t code = file.Open(host_path, platform::Access::ReadWrite, true, true, sharing)) {
    SetDbIoError(code, name, "Rewrite");
    return false;
  }
  size_t put = 0;
  int32_t code = file.Write(bytes.data(), bytes.size(), put);
  // A write that puts fewer bytes than asked counts as kDbShortWrite; a failed Close gives false
  // without setting DbError.
  if (code == 0 && put < bytes.size()) code = kDbShortWrite;
  if (code != 0) {
    SetDbIoError(code, name, "Write");
    return false;
  }
  return file.Close() == 0;
}

}  // namespace

bool CreateTable(std::string_view table_name, std::string_view structure_name, const OpenMode& mode) {
  std::string data;
  if (platform::ReadFileFrom(platform::HostPath(structure_name), 0, data) != platform::ReadStatus::Ok) {
    SetDbError(kDbStructureMissing, structure_name);
    return false;
  }
  std::vector<NewField> fields;
  if (!ParseStructure(TextLines(data), fields)) return false;

  // The memo file's base name: with an extension, the path and the name up to its first
  // "."; without one, the name as given.
  size_t separator = table_name.find_last_of("\\:");
  // For C:\DATA\KUNDEN.X the name starts after the last backslash and its first dot follows
  // KUNDEN, so base is C:\DATA\KUNDEN and the memo file is C:\DATA\KUNDEN.DBT; dots in directory
  // names are skipped.
  size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  size_t first_dot = table_name.find('.', name_start);
  std::string file_name = WithExtension(table_name, ".DBF");
  std::string base(first_dot == std::string_view::npos ? table_name : table_name.substr(0, first_dot));

  platform::LocalDateTime now = platform::LocalNow();
  if (!WriteWhole(platform::HostPath(file_name), file_name, NewTableFile(fields, now.year, now.month, now.day),
                  mode.sharing))
    return false;
  bool memo = false;
  for (const NewField& f : fields) memo = memo || f.type == 'M';
  if (memo) {
    std::string memo_name = base + ".DBT";
    // The memo file is one block plus one byte, all zero except byte 0, set to 1, and the kMemoEnd
    // marker at offset kMemoBlockSize.
    std::string bytes(kMemoBlockSize + 1, '\0');
    bytes[0] = 1;
    bytes[kMemoBlockSize] = static_cast<char>(kMemoEnd);
    if (!WriteWhole(platform::HostPath(memo_name), memo_name, bytes, mode.sharing)) return false;
  }
  return true;
}

}  // namespace morven
