// The structure file of table creation, read into field descriptions: pure code
// (no files, no interpreter), so that any text can be fed to it on its own.
#include <algorithm>
#include <cstdint>

#include "core/values/text_ops.h"
#include "data/dbase/dbase_create.h"
#include "data/dbase/format/dbase_error.h"

namespace morven {
namespace {

// The next part of a line: the text up to the next ";"; empty when none follows.
std::string_view NextPart(std::string_view& rest) {
  size_t semicolon = rest.find(';');
  if (semicolon == std::string_view::npos) return {};
  std::string_view part = rest.substr(0, semicolon);
  rest.remove_prefix(semicolon + 1);
  return part;
}

// [sign] digits, after trimming; false for anything else.
bool IntegerValue(std::string_view text, int64_t& value) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return true;
}

}  // namespace

std::vector<std::string> TextLines(std::string_view data) {
  std::vector<std::string> lines;
  size_t end = data.find('\x1A');
  if (end != std::string_view::npos) data = data.substr(0, end);
  while (!data.empty()) {
    size_t cr = data.find('\r');
    lines.emplace_back(data.substr(0, cr));
    if (cr == std::string_view::npos) break;
    data.remove_prefix(cr + 1);
    if (!data.empty() && data.front() == '\n') data.remove_prefix(1);
  }
  return lines;
}

bool ParseStructure(const std::vector<std::string>& lines, std::vector<NewField>& fields) {
  fields.clear();
  int32_t record_length = 1;
  for (const std::string& line : lines) {
    if (TrimBlanks(line).empty()) continue;
    std::string_view rest = line;
    ShortString name(TrimBlanks(NextPart(rest)));
    UpperText(name);
    // Cut to 10 characters, and without the blanks the cut may leave at the end.
    std::string field_name(TrimBlanks(name.View().substr(0, 10)));
    // A control byte would end the name (zero) or the descriptors (CR, LF) in the
    // table file: such a name is as good as none.
    const bool control =
        std::any_of(field_name.begin(), field_name.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; });
    if (field_name.empty() || control) {
      SetDbError(kDbMissingName, line);
      return false;
    }
    for (const NewField& f : fields) {
      if (f.name == field_name) {
        SetDbError(kDbDuplicateName, field_name);
        return false;
      }
    }
    ShortString type_text(TrimBlanks(NextPart(rest)));
    UpperText(type_text);
    char type = type_text.Empty() ? 'C' : type_text.bytes[0];
    if (type != 'C' && type != 'D' && type != 'L' && type != 'M' && type != 'N') type = 'C';
    std::string_view length_text = NextPart(rest);
    int64_t length = 0;
    switch (type) {
      case 'D': length = 8; break;
      case 'L': length = 1; break;
      case 'M': length = 10; break;
      default:
        if (!IntegerValue(length_text, length) || length < 1 || length > 255) {
          SetDbError(kDbBadLength, length_text);
          return false;
        }
    }
    int64_t decimals = 0;
    if (type == 'N' && (!IntegerValue(rest, decimals) || decimals < 0 || decimals > length)) {
      SetDbError(kDbBadDecimals, rest);
      return false;
    }
    record_length += static_cast<int32_t>(length);
    // Record and header lengths are 16-bit numbers in the file.
    if (record_length > INT16_MAX) {
      SetDbError(kDbBadLength, length_text);
      return false;
    }
    if (32 * (fields.size() + 1) + 33 > static_cast<size_t>(INT16_MAX)) {
      SetDbError(kDbBadHeader, "Zu viele Felder");
      return false;
    }
    fields.push_back(NewField{field_name, type, static_cast<uint8_t>(length), static_cast<uint8_t>(decimals)});
  }
  return true;
}

}  // namespace morven
