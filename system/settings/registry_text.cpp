/*
 * Converts between .reg file text and lists of RegistryKey, in both directions. ParseRegFile joins
 * continued hex lines with LogicalLines, requires a REGEDIT4 or version 5 header, and then walks
 * key headers (SplitKeyName, NormalizeKeyPath) and value lines (ParseValueLine, QuotedText,
 * TypedValue). Any header or line it does not take is recorded as a note in skipped instead of
 * failing the parse. Texts are held as Windows-1252 bytes, and UTF-16 text data of version 5 files
 * is converted with '?' for characters outside that code page. FormatRegFile writes the other way,
 * always as REGEDIT4 with CR LF line ends, and RegFileData chooses each value's form.
 */
#include "system/settings/registry_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "core/values/text_ops.h"
#include "platform/codepage.h"
#include "platform/le_bytes.h"

namespace morven {

const char* const kRegistryRootNames[kRegistryRootCount] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

namespace {

constexpr std::string_view kVersion4 = "REGEDIT4";
constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";
// Roots 4 and 6 have no short form. RegistryRootNumber skips the empty entries, so an empty name
// never matches them.
constexpr const char* kShortRootNames[kRegistryRootCount] = {"HKCR", "HKCU", "HKLM", "HKU", "", "HKCC", ""};

// The file's logical lines: physical lines with a hex list continued after "\" joined.
std::vector<std::string> LogicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string pending;
  size_t pos = 0;
  // The loop runs once past the last line break. The last line is therefore kept even without a
  // line end, and text ending in a line break yields a final empty line.
  while (pos <= text.size()) {
    size_t stop = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
    pos = stop == std::string_view::npos ? text.size() + 1 : stop + 1;
    // CR LF counts as one break, and so does a lone CR or a lone LF.
    if (stop != std::string_view::npos && text[stop] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    std::string_view t = TrimBlanks(line);
    bool continued =
        !t.empty() && t.back() == '\\' && (pending.empty() ? t.find("=hex") != std::string_view::npos : true);
    if (continued) {
      pending += t.substr(0, t.size() - 1);
      continue;
    }
    // An unjoined line keeps its blanks, while a joined tail is trimmed.
    pending += pending.empty() ? line : t;
    lines.push_back(std::move(pending));
    pending.clear();
  }
  return lines;
}

// A quoted name or string at s[pos] ("..." with \\ and \" escapes); advances pos past it.
std::optional<std::string> QuotedText(std::string_view s, size_t& pos) {
  if (pos >= s.size() || s[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\' && pos + 1 < s.size()) c = s[++pos];
    out += c;
  }
  return std::nullopt;
}

// A hex number of one to eight digits (a dword's value, a hex(N) type).
std::optional<uint32_t> HexNumber(std::string_view digits) {
  // At most eight digits keep the value within uint32_t, so "ffffffff" is the largest.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

std::optional<std::string> HexBytes(std::string_view list) {
  std::string out;
  list = TrimBlanks(list);
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = TrimBlanks(list.substr(0, comma));
    // Each item is one or two hex digits: "61, 62" gives "ab". An empty item, as in "01,,02",
    // fails, while a trailing comma or an empty list is accepted.
    std::optional<uint32_t> value = item.size() <= 2 ? HexNumber(item) : std::nullopt;
    if (!value) return std::nullopt;
    out += static_cast<char>(*value);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return out;
}

// The text of hex(1) data: bytes (version 4) or UTF-16 (version 5), up to the first zero.
std::string TextOfHexString(const std::string& bytes, bool utf16) {
  std::string out;
  if (!utf16) return bytes.substr(0, bytes.find('\0'));
  // The pairs are little-endian, so the bytes 41 00 give 'A'. An odd last byte is ignored.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    if (unit == 0) break;
    int b = platform::UnicodeToCp1252(unit);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// The root and path of a key header's text ("HKEY_...\path"); false when the root is
// unknown or the path malformed.
bool SplitKeyName(std::string_view full, int& root, std::string& path) {
  size_t slash = full.find('\\');
  root = RegistryRootNumber(full.substr(0, slash));
  if (root < 0) return false;
  // "HKCU\Software\X" gives root 1 and path "Software\X", and a header holding only the root gives
  // an empty path.
  return NormalizeKeyPath(slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1), path);
}

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

bool HasControlBytes(std::string_view s) {
  for (char c : s)
    if (static_cast<uint8_t>(c) < 0x20) return true;
  return false;
}

// The bytes as regedit lists them; a text's terminating zero belongs to its data.
std::string HexList(std::string_view bytes, bool with_terminating_zero) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // "ab" with its terminating zero gives "61,62,00".
  const size_t count = bytes.size() + (with_terminating_zero ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    uint8_t b = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
    if (i != 0) out += ',';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The bytes of a text type held as UTF-16 (version 5 files), in Windows-1252, their
// zeros kept (a REG_MULTI_SZ's strings stay apart).
std::string Cp1252OfUtf16(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    int b = platform::UnicodeToCp1252(unit);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// The value of a line's data other than a quoted string: dword:, hex:, hex(N):.
std::optional<RegistryValue> TypedValue(std::string_view rest, bool utf16) {
  RegistryValue v;
  if (rest.starts_with("dword:")) {
    std::optional<uint32_t> number = HexNumber(TrimBlanks(rest.substr(6)));
    if (!number) return std::nullopt;
    v.type = kRegDword;
    // A dword is held as four little-endian bytes: "dword:00000001" becomes 01 00 00 00.
    platform::AppendLe(v.data, *number, 4);
    return v;
  }
  if (rest.starts_with("hex:")) {
    std::optional<std::string> bytes = HexBytes(rest.substr(4));
    if (!bytes) return std::nullopt;
    v.type = kRegBinary;
    v.data = *bytes;
    return v;
  }
  size_t close = rest.find("):");
  if (!rest.starts_with("hex(") || close == std::string_view::npos) return std::nullopt;
  // The type is read up to the first "):", so "hex(2):..." gives type 2.
  std::optional<uint32_t> type = HexNumber(rest.substr(4, close - 4));
  std::optional<std::string> bytes = HexBytes(rest.substr(close + 2));
  if (!type || !bytes) return std::nullopt;
  v.type = *type;
  // Only text types are converted. REG_SZ is cut at its first zero, expandable and multi texts of
  // version 5 files become Windows-1252 with their zeros kept, and every other type keeps its
  // bytes.
  if (v.type == kRegSz) v.data = TextOfHexString(*bytes, utf16);
  else if (utf16 && (v.type == kRegExpandSz || v.type == kRegMultiSz)) v.data = Cp1252OfUtf16(*bytes);
  else v.data = *bytes;
  return v;
}

// A value's data as a .reg file line holds it after "=".
std::string RegFileData(const RegistryValue& v) {
  if (v.type == kRegSz)
    return HasControlBytes(v.data) ? "hex(1):" + HexList(v.data, true) : "\"" + Escaped(v.data) + "\"";
  // A dword that is not four bytes long falls through to the generic hex(N) form.
  if (v.type == kRegDword && v.data.size() == 4) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<uint8_t>(v.data[static_cast<size_t>(i)]);
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", number);
    return text;
  }
  if (v.type == kRegBinary) return "hex:" + HexList(v.data, false);
  char type[16];
  // The type number is written in lowercase hex without leading zeros, as in hex(2): or hex(7):.
  std::snprintf(type, sizeof type, "hex(%x):", v.type);
  return type + HexList(v.data, false);
}

// The values of the key being read, by upper-cased name: a name that comes again
// replaces the value (without a search through all of them, as store files are read
// on every write).
using ValueIndex = std::unordered_map<std::string, size_t>;

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = platform::Cp1252Upper(c);
  return upper;
}

// Parses one value line into key; adds a note to skipped when it is not taken.
void ParseValueLine(std::string_view line, RegistryKey* key, ValueIndex& index, bool utf16, RegFileContent& content) {
  std::string name;
  size_t pos = 0;
  // ParseRegFile passes only non-empty trimmed lines. '@' names the default value, whose name
  // stays empty.
  if (line.front() == '@') {
    pos = 1;
  } else if (std::optional<std::string> quoted = QuotedText(line, pos)) {
    name = *quoted;
  } else {
    content.skipped.push_back("unreadable line: " + std::string(line));
    return;
  }
  std::string_view rest = TrimBlanks(line.substr(pos));
  if (rest.empty() || rest.front() != '=') {
    content.skipped.push_back("unreadable line: " + std::string(line));
    return;
  }
  rest = TrimBlanks(rest.substr(1));
  std::optional<RegistryValue> data;
  if (!rest.empty() && rest.front() == '"') {
    size_t p = 0;
    if (std::optional<std::string> text = QuotedText(rest, p)) data = RegistryValue{name, *text, kRegSz};
  } else {
    data = TypedValue(rest, utf16);
  }
  std::string where =
      key == nullptr ? std::string("(no key)") : std::string(kRegistryRootNames[key->root]) + "\\" + key->path;
  if (!data) {
    size_t colon = rest.find(':');
    // A "-" after "=" is a value deletion and is noted as not taken. Any other unreadable data is
    // noted with the type text that comes before its colon.
    std::string type = rest == "-" ? std::string("deletion") : std::string(rest.substr(0, colon));
    content.skipped.push_back(where + ": \"" + name + "\" (" + type +
                              "): " + (rest == "-" ? "not taken" : "unreadable data"));
    return;
  }
  data->name = name;
  // Only values before the first key header arrive here with no key, because lines under a skipped
  // header never reach this function.
  if (key == nullptr) {
    content.skipped.push_back(where + ": \"" + name + "\": value outside a key");
    return;
  }
  // A repeated name, in any letter case, overwrites the earlier value at its position and takes
  // the new spelling: "A"=... followed by "a"=... leaves one value named a.
  auto [at, added] = index.try_emplace(UpperName(name), key->values.size());
  if (!added) {
    key->values[at->second] = *data;
    return;
  }
  key->values.push_back(*data);
}

}  // namespace

int RegistryRootNumber(std::string_view name) {
  for (int i = 0; i < kRegistryRootCount; ++i) {
    if (SameRegistryName(name, kRegistryRootNames[i])) return i;
    // Long and short names match in any letter case: "hku" gives 3, "HKEY_DYN_DATA" gives 6, and
    // anything else gives -1.
    if (*kShortRootNames[i] != '\0' && SameRegistryName(name, kShortRootNames[i])) return i;
  }
  return -1;
}

bool SameRegistryName(std::string_view a, std::string_view b) { return platform::SameCp1252IgnoringCase(a, b); }

bool NormalizeKeyPath(std::string_view path, std::string& normalized) {
  normalized.clear();
  // One trailing backslash is dropped and empty parts are refused. "A\B\" gives "A\B", "\A" and
  // "A\\B" fail, and "" stands for the root.
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('\\', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return false;
    if (!normalized.empty()) normalized += '\\';
    normalized += part;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

RegFileContent ParseRegFile(std::string_view text, bool utf16_values) {
  RegFileContent content;
  std::vector<std::string> lines = LogicalLines(text);
  size_t i = 0;
  while (i < lines.size() && TrimBlanks(lines[i]).empty()) ++i;
  if (i == lines.size()) return content;
  std::string_view first = TrimBlanks(lines[i]);
  // The first non-blank line must be exactly one of the two headers; otherwise valid stays false
  // and nothing is read.
  if (first != kVersion4 && first != kVersion5) return content;
  content.valid = true;
  RegistryKey* current = nullptr;
  ValueIndex index;
  bool in_skipped_key = false;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = TrimBlanks(lines[i]);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view inner =
          line.substr(1, line.find(']') == std::string_view::npos ? std::string_view::npos : line.find(']') - 1);
      // current only ever points at the last element of keys and is reset before each push, so
      // growing the vector never leaves it pointing at a moved key.
      current = nullptr;
      index.clear();
      in_skipped_key = true;
      RegistryKey key;
      // A "[-...]" deletion header and the value lines under it are skipped, and so are malformed
      // headers.
      if (!inner.empty() && inner.front() == '-') {
        content.skipped.push_back("[" + std::string(inner) + "]: key deletion");
      } else if (!SplitKeyName(inner, key.root, key.path)) {
        content.skipped.push_back("[" + std::string(inner) + "]: unknown root or malformed key");
      } else {
        content.keys.push_back(std::move(key));
        current = &content.keys.back();
        in_skipped_key = false;
      }
      continue;
    }
    if (in_skipped_key) continue;
    ParseValueLine(line, current, index, utf16_values, content);
  }
  return content;
}

std::string FormatRegFile(const std::vector<RegistryKey>& keys) {
  // The file is always written as REGEDIT4, even when it was read as version 5, and its texts stay
  // Windows-1252.
  std::string out(kVersion4);
  out += "\r\n";
  for (const RegistryKey& key : keys) {
    out += "\r\n[";
    out += kRegistryRootNames[key.root];
    // A key at the root itself is written as the bare root name, as in [HKEY_CURRENT_USER].
    if (!key.path.empty()) out += "\\" + key.path;
    out += "]\r\n";
    for (const RegistryValue& v : key.values) {
      out += v.name.empty() ? std::string("@") : "\"" + Escaped(v.name) + "\"";
      out += '=';
      out += RegFileData(v);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace morven
