// libFuzzer target: the table header and descriptor reader on any bytes, as a file of
// that size. A table it accepts has sound lengths: its descriptors and records lie
// inside the file and its fields inside the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/dbase/format/dbase_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven;
  TableHeader header;
  FormatCheck check = ParseTableHeader(data, size < 32 ? size : 32, static_cast<int64_t>(size), header);
  if (check.code != 0) return 0;
  if (header.header_length < 33 || static_cast<size_t>(header.header_length) > size) std::abort();
  const size_t area = static_cast<size_t>(header.header_length) - 32;
  std::vector<FieldDescriptor> fields;
  check = ParseDescriptors(header, data + 32, area, fields);
  if (check.code != 0) return 0;
  if (fields.size() != static_cast<size_t>(header.field_count)) std::abort();
  for (const FieldDescriptor& f : fields)
    if (f.offset < 1 || f.offset + f.length > header.record_length) std::abort();
  const int64_t records_end = header.header_length + int64_t{header.record_count} * header.record_length;
  if (records_end > static_cast<int64_t>(size)) std::abort();
  // Every record and field can be sliced from the file.
  volatile uint8_t sum = 0;
  for (int32_t r = 0; r < header.record_count && r < 1000; ++r) {
    const uint8_t* record = data + header.header_length + static_cast<size_t>(r) * header.record_length;
    for (const FieldDescriptor& f : fields)
      for (int i = 0; i < f.length; ++i) sum = sum + record[f.offset + i];
  }
  UpdateDateText(header.bytes);
  return 0;
}
