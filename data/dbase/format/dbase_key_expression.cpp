/*
 * Resolves field names against a table's descriptors and builds index keys from a record's raw
 * bytes. KeyOfRecord splits the expression with ForEachTerm. It treats each term as either a
 * quoted literal or a field name looked up through FieldNamed, and joins the pieces in order.
 */
#include "data/dbase/format/dbase_key_expression.h"

namespace morven {
namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameFieldName(std::string_view stored, std::string_view wanted) {
  if (stored.size() != wanted.size()) return false;
  if (stored == wanted) return true;  // programs mostly write names as the table has them
  for (size_t i = 0; i < stored.size(); ++i)
    if (AsciiUpper(stored[i]) != AsciiUpper(wanted[i])) return false;
  return true;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

int FieldNamed(const std::vector<FieldDescriptor>& fields, std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (size_t i = 0; i < fields.size(); ++i)
    if (SameFieldName(fields[i].name.View(), name)) return static_cast<int>(i);
  return -1;
}

bool KeyOfRecord(const std::vector<FieldDescriptor>& fields, std::string_view expression, const uint8_t* record,
                 ShortString& key, std::string_view* refused) {
  key.Clear();
  bool sound = true;
  ForEachTerm(expression, [&](std::string_view term) {
    std::string_view text = term;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Empty or blank terms, such as the one in "A++B", add nothing and leave the key sound.
    if (text.empty()) return;
    if (text.front() == '"') {
      // A literal: its text without the quotes and without trailing blanks.
      text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      // Example: the term "AB " with its quotes and trailing blanks yields AB; a missing closing
      // quote is tolerated.
      if (!text.empty() && text.back() == '"') text.remove_suffix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      key.Append(text);
      return;
    }
    int field = FieldNamed(fields, TrimSpaces(term));
    if (field < 0) {
      // Only the first unknown term is reported; later ones just keep the result false.
      if (sound && refused != nullptr) *refused = term;
      sound = false;
      return;
    }
    const FieldDescriptor& f = fields[static_cast<size_t>(field)];
    // The field's bytes are copied raw, padding included, from its offset, which lies past the
    // deletion flag.
    key.Append(std::string_view(reinterpret_cast<const char*>(record) + f.offset, f.length));
  });
  return sound;
}

}  // namespace morven
