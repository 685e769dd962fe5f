// libFuzzer target: the structure file reader of table creation on any text. The fields
// it accepts make a table file that reads back as a sound table with the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/dbase/dbase_create.h"
#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven;
  ClearDbError();
  std::vector<NewField> fields;
  if (!ParseStructure(TextLines(std::string_view(reinterpret_cast<const char*>(data), size)), fields)) {
    if (!DbErrorSet()) std::abort();
    return 0;
  }
  const std::string file = NewTableFile(fields, 2024, 3, 9);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  TableHeader header;
  FormatCheck check = ParseTableHeader(bytes, 32, static_cast<int64_t>(file.size()), header);
  if (check.code != 0) std::abort();
  std::vector<FieldDescriptor> read;
  check = ParseDescriptors(header, bytes + 32, file.size() - 32, read);
  if (check.code != 0 || read.size() != fields.size()) std::abort();
  for (size_t i = 0; i < fields.size(); ++i)
    if (read[i].name.View() != fields[i].name || read[i].type != fields[i].type || read[i].length != fields[i].length ||
        read[i].decimals != fields[i].decimals)
      std::abort();
  return 0;
}
