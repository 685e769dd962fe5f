/*
 * Reads and writes the text of registry export files. ParseRegFile joins continued hex lines into
 * logical lines and checks the version header. It then walks key headers and value lines, keeping
 * only string values (quoted or hex(1)) in content.keys and adding a note to content.skipped for
 * each header or value it does not take. FormatRegFile writes keys back in the REGEDIT4 form,
 * turning values with control bytes into hex(1) lists. Root names match case-insensitively in long
 * or short form, and NormalizeKeyPath normalizes key paths before they are stored.
 */
#include "system/registry_text.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/text_ops.h"
#include "platform/codepage.h"

namespace morven {

// Indexed by root number: RegistryRootNumber returns an index into this table and FormatRegFile
// writes key.root through it, so its order must match kShortRootNames.
const char* const kRegistryRootNames[kRegistryRootCount] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",  "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

namespace {

constexpr std::string_view kVersion4 = "REGEDIT4";
constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";
// Same order as kRegistryRootNames; an empty entry means the root has no short form, and
// RegistryRootNumber skips it.
constexpr const char* kShortRootNames[kRegistryRootCount] = {"HKCR", "HKCU", "HKLM", "HKU", "", "HKCC", ""};


// The file's logical lines: physical lines with a hex list continued after "\" joined.
std::vector<std::string> LogicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string pending;
  size_t pos = 0;
  // The loop runs once more with pos at the text's end so the text after the last line end becomes
  // a line; a text ending in a line end therefore yields a final empty line, which the parser
  // skips as blank.
  while (pos <= text.size()) {
    size_t stop = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
    pos = stop == std::string_view::npos ? text.size() + 1 : stop + 1;
    // CR LF counts as one line end; a lone CR or a lone LF also ends a line.
    if (stop != std::string_view::npos && text[stop] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    std::string_view t = TrimBlanks(line);
    bool continued = !t.empty() && t.back() == '\\' && (pending.empty() ? t.find("=hex") != std::string_view::npos : true);
    if (continued) {
      pending += t.substr(0, t.size() - 1);
      continue;
    }
    // Joined pieces are trimmed so indentation does not land inside the hex list; a line that was
    // not joined is kept untrimmed.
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
    // A backslash takes the next byte literally; a backslash as the last byte is kept, and the
    // closing quote that is then missing makes the result empty.
    if (c == '\\' && pos + 1 < s.size()) c = s[++pos];
    out += c;
  }
  return std::nullopt;
}

std::optional<std::string> HexBytes(std::string_view list) {
  std::string out;
  list = TrimBlanks(list);
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = TrimBlanks(list.substr(0, comma));
    // Each item must be one or two hex digits: an empty item, as in 01,,02, fails the whole list,
    // while an empty list gives no bytes. Example: 0a, ff gives the bytes 10 and 255.
    if (item.empty() || item.size() > 2) return std::nullopt;
    unsigned value = 0;
    for (char c : item) {
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    out += static_cast<char>(value);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return out;
}

// The text of hex(1) data: bytes (version 4) or UTF-16 (version 5), up to the first zero.
std::string TextOfHexString(const std::string& bytes, bool utf16) {
  std::string out;
  if (!utf16) return bytes.substr(0, bytes.find('\0'));
  // Little-endian units; an odd last byte is ignored, and a unit with no CP1252 byte becomes '?'.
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
  // With no backslash the whole text is the root name and the path comes out empty, meaning the
  // root key itself.
  root = RegistryRootNumber(full.substr(0, slash));
  if (root < 0) return false;
  return NormalizeKeyPath(slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1), path);
}

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    // The exact inverse of the escapes QuotedText reads.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// A value with any byte below 0x20, such as a line end, cannot go on a quoted line without
// breaking it, so FormatRegFile writes it as hex(1).
bool HasControlBytes(std::string_view s) {
  for (char c : s)
    if (static_cast<uint8_t>(c) < 0x20) return true;
  return false;
}

// Two lower-case digits per byte, comma-separated, plus a trailing 00. Example: the bytes 10 and
// 255 give 0a,ff,00, and empty data gives 00. TextOfHexString stops at that zero when the value is
// read back.
std::string HexList(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i <= bytes.size(); ++i) {  // the terminating zero belongs to the data
    uint8_t b = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
    if (i != 0) out += ',';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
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
  // ParseRegFile skips blank lines, so front() always has a byte here; @ names the default value,
  // which is stored with an empty name.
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
  std::optional<std::string> data;
  if (!rest.empty() && rest.front() == '"') {
    size_t p = 0;
    data = QuotedText(rest, p);
  } else if (rest.starts_with("hex(1):")) {
    if (std::optional<std::string> bytes = HexBytes(rest.substr(7))) data = TextOfHexString(*bytes, utf16);
  }
  std::string where = key == nullptr ? std::string("(no key)") : std::string(kRegistryRootNames[key->root]) + "\\" + key->path;
  if (!data) {
    size_t colon = rest.find(':');
    // The reported type is the text before the first colon, e.g. dword for dword:00000001, or
    // deletion for a value of -.
    std::string type = rest == "-" ? std::string("deletion") : std::string(rest.substr(0, colon));
    content.skipped.push_back(where + ": \"" + name + "\" (" + type + "): not a string value");
    return;
  }
  // The type is checked first, so a non-string value before any key is reported as not a string
  // value.
  if (key == nullptr) {
    content.skipped.push_back(where + ": \"" + name + "\": value outside a key");
    return;
  }
  // A name that matches case-insensitively keeps its first spelling and position; only the data is
  // replaced.
  auto [at, added] = index.try_emplace(UpperName(name), key->values.size());
  if (!added) {
    key->values[at->second].data = *data;
    return;
  }
  key->values.push_back({name, *data});
}

}  // namespace

int RegistryRootNumber(std::string_view name) {
  for (int i = 0; i < kRegistryRootCount; ++i) {
    if (SameRegistryName(name, kRegistryRootNames[i])) return i;
    if (*kShortRootNames[i] != '\0' && SameRegistryName(name, kShortRootNames[i])) return i;
  }
  return -1;
}

bool SameRegistryName(std::string_view a, std::string_view b) { return platform::SameCp1252IgnoringCase(a, b); }

bool NormalizeKeyPath(std::string_view path, std::string& normalized) {
  normalized.clear();
  // Only one trailing backslash is dropped; an empty path is valid and means the root key.
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('\\', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return false;
    if (!normalized.empty()) normalized += '\\';
    normalized += part;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Whether hex(1) data is UTF-16 comes from utf16_values, not from which version header the text
// has.
RegFileContent ParseRegFile(std::string_view text, bool utf16_values) {
  RegFileContent content;
  std::vector<std::string> lines = LogicalLines(text);
  size_t i = 0;
  while (i < lines.size() && TrimBlanks(lines[i]).empty()) ++i;
  if (i == lines.size()) return content;
  std::string_view first = TrimBlanks(lines[i]);
  // Any other first line leaves content.valid false, with no keys and no notes.
  if (first != kVersion4 && first != kVersion5) return content;
  content.valid = true;
  RegistryKey* current = nullptr;
  ValueIndex index;
  bool in_skipped_key = false;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = TrimBlanks(lines[i]);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // The name ends at the first ]; without one it runs to the end of the line.
      std::string_view inner = line.substr(1, line.find(']') == std::string_view::npos ? std::string_view::npos : line.find(']') - 1);
      current = nullptr;
      index.clear();
      // Resetting here keeps current valid: keys only grows at a header, where current is set to
      // the new last element, so a push_back never leaves it pointing at a moved element.
      in_skipped_key = true;
      RegistryKey key;
      // After a skipped header its value lines are ignored without notes; a repeated header adds a
      // second key with a fresh value index.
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
    // Before any header in_skipped_key is false, so such values reach ParseValueLine with a null
    // key.
    if (in_skipped_key) continue;
    ParseValueLine(line, current, index, utf16_values, content);
  }
  return content;
}

std::string FormatRegFile(const std::vector<RegistryKey>& keys) {
  // Always the version-4 header and CR LF line ends, with a blank line before each key, long root
  // names and @ for the default value.
  std::string out(kVersion4);
  out += "\r\n";
  for (const RegistryKey& key : keys) {
    out += "\r\n[";
    out += kRegistryRootNames[key.root];
    if (!key.path.empty()) out += "\\" + key.path;
    out += "]\r\n";
    for (const RegistryValue& v : key.values) {
      out += v.name.empty() ? std::string("@") : "\"" + Escaped(v.name) + "\"";
      out += '=';
      out += HasControlBytes(v.data) ? "hex(1):" + HexList(v.data) : "\"" + Escaped(v.data) + "\"";
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace morven
