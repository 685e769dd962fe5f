/*
 * Checks and decodes a table's first 32 bytes and its field descriptors, and builds the bytes of a
 * new empty table. ParseTableHeader runs first: it fills the TableHeader, including field_count.
 * ParseDescriptors uses that count to find the end marker and checks the field offsets against the
 * record length. A refused check carries kDbBadHeader or kDbNotDbase and a text; an empty
 * FormatCheck lets the file be used.
 */
#include "data/dbase/format/dbase_format.h"

#include <cstdio>

#include "data/dbase/format/dbase_error.h"
#include "platform/le_bytes.h"

namespace morven {
namespace {

FormatCheck Bad(int32_t code, const char* reason) { return FormatCheck{code, reason}; }

// The formats other programs mark with their version byte, so that a refused file says
// what it is.
struct ForeignVersion {
  uint8_t version;
  const char* format;
};
constexpr ForeignVersion kForeignVersions[] = {
    {0x02, "FoxBASE"},  {0x04, "dBase 7"},  {0x30, "Visual FoxPro"}, {0x31, "Visual FoxPro"}, {0x32, "Visual FoxPro"},
    {0x43, "dBase IV"}, {0x63, "dBase IV"}, {0x7B, "dBase IV"},      {0x8B, "dBase IV"},      {0x8C, "dBase 7"},
    {0x8E, "dBase IV"}, {0xCB, "dBase IV"}, {0xE5, "Clipper SIX"},   {0xF5, "FoxPro"},        {0xFB, "FoxBASE"},
};

FormatCheck ForeignFormat(uint8_t version) {
  char text[64];
  // The version in hex is the fallback text; a match in kForeignVersions replaces it with that
  // format's name.
  std::snprintf(text, sizeof text, "Keine dBase III-Datei (Version %02X)", version);
  for (const ForeignVersion& v : kForeignVersions)
    if (v.version == version) std::snprintf(text, sizeof text, "Keine dBase III-Datei (%s)", v.format);
  return FormatCheck{kDbNotDbase, text};
}

// The end of the descriptors: 0x0D, or 0x0A as some programs write it.
bool IsDescriptorEnd(uint8_t c) { return c == kDescriptorEnd || c == 0x0A; }

constexpr int32_t kBadHeader = kDbBadHeader;

}  // namespace

FormatCheck ParseTableHeader(const uint8_t* b, size_t got, int64_t file_size, TableHeader& h) {
  // The version byte is judged before the length, so even a one-byte file is refused by its
  // version.
  if (got >= 1 && b[0] != kVersionPlain && b[0] != kVersionMemo) return ForeignFormat(b[0]);
  if (got < 32) return Bad(kBadHeader, "Tabellenkopf unvollst\xE4ndig");
  for (int i = 0; i < 32; ++i) h.bytes[i] = b[i];
  h.version = b[0];
  h.record_count = static_cast<int32_t>(platform::ReadLe32(b + 4));
  h.header_length = static_cast<int16_t>(platform::ReadLe16(b + 8));
  h.record_length = static_cast<int16_t>(platform::ReadLe16(b + 10));
  // Example: a header length of 97 gives (97 - 33) / 32 = 2 fields; a length below 33 gives 0 and
  // is refused on the next line.
  h.field_count = static_cast<int16_t>(h.header_length >= 33 ? (h.header_length - 33) / 32 : 0);
  if (h.header_length < 33 || h.record_length < 1) return Bad(kBadHeader, "Tabellenkopf fehlerhaft");
  if (file_size < h.header_length) return Bad(kBadHeader, "Tabellenkopf unvollst\xE4ndig");
  // The product is widened to 64 bits so that it cannot overflow; e.g. ten records of 19 bytes
  // need 97 + 190 = 287 bytes.
  if (h.record_count < 0 || h.header_length + static_cast<int64_t>(h.record_count) * h.record_length > file_size)
    return Bad(kBadHeader, "Datens\xE4tze fehlen");
  return {};
}

FormatCheck ParseDescriptors(const TableHeader& h, const uint8_t* area, size_t got,
                             std::vector<FieldDescriptor>& fields) {
  const size_t n = static_cast<size_t>(h.field_count);
  if (got < 32 * n + 1) return Bad(kBadHeader, "Tabellenkopf unvollst\xE4ndig");
  // The end marker must stand right after the last descriptor the header length
  // implies, and no earlier descriptor may begin with it.
  for (size_t i = 0; i < n; ++i)
    if (IsDescriptorEnd(area[32 * i])) return Bad(kBadHeader, "Feldzahl passt nicht zur Kopfl\xE4nge");
  // Example with two fields: area bytes 0 and 32 begin descriptors and must not be end markers,
  // and byte 64 must be one.
  if (!IsDescriptorEnd(area[32 * n])) return Bad(kBadHeader, "Feldzahl passt nicht zur Kopfl\xE4nge");
  fields.assign(n, FieldDescriptor{});
  // Byte 0 of each record is the deletion flag; e.g. lengths 10 and 8 give offsets 1 and 11.
  int32_t offset = 1;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* d = area + 32 * i;
    FieldDescriptor& f = fields[i];
    size_t len = 0;
    while (len < 11 && d[len] != 0) ++len;
    while (len > 0 && d[len - 1] == ' ') --len;
    f.name.Assign(std::string_view(reinterpret_cast<const char*>(d), len));
    f.type = static_cast<char>(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    f.offset = offset;
    offset += f.length;
  }
  // A record longer than 1 plus the field lengths is accepted; only fields that reach past the
  // record length are refused.
  if (offset > h.record_length) return Bad(kBadHeader, "Satzl\xE4nge passt nicht zu den Feldern");
  return {};
}

ShortString UpdateDateText(const uint8_t* header) {
  char text[16];
  // Bytes 1..3 hold year - 1900, month and day, so 124, 3 and 7 give 07.03.24.
  std::snprintf(text, sizeof text, "%02u.%02u.%02u", header[3] % 100u, header[2] % 100u, header[1] % 100u);
  return ShortString(text);
}

std::string NewTableFile(const std::vector<NewField>& fields, int year, int month, int day) {
  bool memo = false;
  int32_t record_length = 1;
  for (const NewField& f : fields) {
    memo = memo || f.type == 'M';
    record_length += f.length;
  }
  // Example: fields of lengths 10 and 8 give record length 19 and header length 97; the record
  // count in bytes 4..7 stays zero.
  const int32_t header_length = 32 * static_cast<int32_t>(fields.size()) + 33;
  std::string file(32, '\0');
  file[0] = static_cast<char>(memo ? kVersionMemo : kVersionPlain);
  file[1] = static_cast<char>(year - 1900);
  file[2] = static_cast<char>(month);
  file[3] = static_cast<char>(day);
  file[8] = static_cast<char>(header_length & 0xFF);
  file[9] = static_cast<char>(header_length >> 8);
  file[10] = static_cast<char>(record_length & 0xFF);
  file[11] = static_cast<char>(record_length >> 8);
  file[kLanguageDriverOffset] = static_cast<char>(kLanguageDriverWindowsAnsi);
  for (const NewField& f : fields) {
    std::string d(32, '\0');
    // Names are cut to 11 bytes; shorter ones keep the zero padding that ParseDescriptors stops
    // at.
    d.replace(0, f.name.size() < 11 ? f.name.size() : 11, f.name.substr(0, 11));
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    file += d;
  }
  file += static_cast<char>(kDescriptorEnd);
  file += static_cast<char>(kFileEnd);
  return file;
}

}  // namespace morven
