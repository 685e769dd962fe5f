/*
 * Reads and edits INI text held as one string. Each operation splits the text into Line records
 * that keep byte offsets. It then finds the first section whose name matches case-insensitively
 * and, within it up to the next header, the first matching key line. Edits splice the original
 * text at those offsets, so every untouched byte, comment and line end stays as it was. Section
 * and key names are compared after trimming blanks, and IniWritable tells callers whether a
 * section, key and value can be written without changing how the text splits into lines.
 */
#include "system/settings/ini_text.h"

#include <vector>

#include "core/values/text_ops.h"
#include "platform/codepage.h"

namespace morven {
namespace {

bool SameName(std::string_view a, std::string_view b) { return platform::SameCp1252IgnoringCase(a, b); }

// One line of the file: its content and where it starts and ends (line end included).
struct Line {
  // Excludes the line end; begin and end are byte offsets into the whole text, where the edits
  // splice.
  std::string_view content;
  size_t begin = 0;
  size_t end = 0;  // after the line end
  bool has_line_end = false;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  // Empty text gives no lines, and a text ending in a line end gives no trailing empty line; CR
  // LF, a lone CR and a lone LF each end a line.
  while (pos < text.size()) {
    size_t stop = text.find_first_of("\r\n", pos);
    Line line;
    line.begin = pos;
    if (stop == std::string_view::npos) {
      line.content = text.substr(pos);
      line.end = text.size();
    } else {
      line.content = text.substr(pos, stop - pos);
      line.has_line_end = true;
      line.end = stop + (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
    }
    lines.push_back(line);
    pos = line.end;
  }
  return lines;
}

// The section name of a header line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view content) {
  std::string_view t = TrimBlanks(content);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  size_t close = t.find(']');
  // A header without ] still names a section, e.g. [Main gives Main; text after the ] is ignored.
  return TrimBlanks(close == std::string_view::npos ? t : t.substr(0, close));
}

// The key of a key line (text before the first "="), or nothing.
std::optional<std::string_view> KeyName(std::string_view content) {
  std::string_view t = TrimBlanks(content);
  // Comments, headers and lines without = are not keys; the key may be empty, as in =x.
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return TrimBlanks(t.substr(0, eq));
}

std::string_view ValueOf(std::string_view content) {
  std::string_view t = TrimBlanks(content);
  // Only called for key lines, so find always succeeds here. Matching outer quotes are dropped:
  // key = "a b" gives a b, while a lone quote stays.
  std::string_view value = TrimBlanks(t.substr(t.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

// The lines of the first section of that name: [first, last) after its header line;
// first is lines.size() + 1 when there is no such section.
struct SectionRange {
  size_t header = 0;
  size_t first = 0;
  size_t last = 0;
  bool found = false;
};

SectionRange FindSection(const std::vector<Line>& lines, std::string_view section) {
  SectionRange range;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines[i].content);
    if (!name) continue;
    // A later header of any name ends the section, so later sections with the same name are never
    // looked at.
    if (range.found) {
      range.last = i;
      return range;
    }
    if (SameName(*name, section)) {
      // last stays lines.size() when the section runs to the end of the text.
      range = {i, i + 1, lines.size(), true};
    }
  }
  return range;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const SectionRange& range, std::string_view key) {
  for (size_t i = range.first; i < range.last; ++i) {
    std::optional<std::string_view> name = KeyName(lines[i].content);
    // Only the first matching key counts, for lookups, updates and deletes alike.
    if (name && SameName(*name, key)) return i;
  }
  return std::nullopt;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  // No blanks around =, whatever spacing the replaced line had.
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

}  // namespace

std::optional<std::string> IniLookup(std::string_view text, std::string_view section, std::string_view key) {
  std::vector<Line> lines = SplitLines(text);
  SectionRange range = FindSection(lines, TrimBlanks(section));
  // A missing section or key gives nothing, while a present key with no value gives an empty
  // string.
  if (!range.found) return std::nullopt;
  std::optional<size_t> at = FindKey(lines, range, TrimBlanks(key));
  if (!at) return std::nullopt;
  return std::string(ValueOf(lines[*at].content));
}

namespace {

// The line end a file already uses (its first one), so that lines written into a file
// from Linux end with LF as its others do; CR LF, Windows' own, for a file without one.
std::string_view LineEndOf(std::string_view text) {
  size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? std::string_view("\r\n") : std::string_view("\r");
}

}  // namespace

std::string IniUpdate(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  std::vector<Line> lines = SplitLines(text);
  SectionRange range = FindSection(lines, section);
  const std::string_view eol = LineEndOf(text);
  std::string out;
  if (!range.found) {
    out = text;
    // The header and key go at the end, after a line end added to a last line that lacks one.
    // Example: [A], LF, x=1 with section B, key y and value 2 gains LF, [B], LF, y=2, LF.
    if (!lines.empty() && !lines.back().has_line_end) out += eol;
    out += "[" + std::string(section) + "]";
    out += eol;
    out += KeyLine(key, value);
    out += eol;
    return out;
  }
  if (std::optional<size_t> at = FindKey(lines, range, key)) {
    const Line& line = lines[*at];
    // Only the line's content is replaced: its own line end and everything after it stay, and the
    // key takes the caller's spelling.
    out = text.substr(0, line.begin);
    out += KeyLine(key, value);
    out += text.substr(line.begin + line.content.size());
    return out;
  }
  // After the last non-blank line of the section (its header when it has none).
  size_t after = range.header;
  // Comment lines count as non-blank; blank lines at the section's end stay below the new key,
  // before the next header.
  for (size_t i = range.first; i < range.last; ++i)
    if (!TrimBlanks(lines[i].content).empty()) after = i;
  const Line& anchor = lines[after];
  out = text.substr(0, anchor.end);
  if (!anchor.has_line_end) out += eol;
  out += KeyLine(key, value);
  out += eol;
  out += text.substr(anchor.end);
  return out;
}

namespace {

void AddOnce(std::vector<std::string>& names, std::string_view name) {
  // Case-insensitive, keeping the first spelling; each add scans all names so far.
  for (const std::string& n : names)
    if (SameName(n, name)) return;
  names.emplace_back(name);
}

}  // namespace

std::vector<std::string> IniSectionNames(std::string_view text) {
  std::vector<std::string> names;
  // Duplicate headers yield one name.
  for (const Line& line : SplitLines(text))
    if (std::optional<std::string_view> name = SectionName(line.content)) AddOnce(names, *name);
  return names;
}

std::vector<std::string> IniKeyNames(std::string_view text, std::string_view section) {
  std::vector<Line> lines = SplitLines(text);
  SectionRange range = FindSection(lines, TrimBlanks(section));
  std::vector<std::string> names;
  if (!range.found) return names;
  // Keys come only from the first section of that name.
  for (size_t i = range.first; i < range.last; ++i)
    if (std::optional<std::string_view> name = KeyName(lines[i].content)) AddOnce(names, *name);
  return names;
}

std::string IniDelete(std::string_view text, std::string_view section, std::optional<std::string_view> key) {
  std::vector<Line> lines = SplitLines(text);
  SectionRange range = FindSection(lines, TrimBlanks(section));
  if (!range.found) return std::string(text);
  // Without a key, everything from the header to the line before the next header goes, comments
  // and blank lines included.
  size_t from = range.header, to = range.last;
  if (key) {
    std::optional<size_t> at = FindKey(lines, range, TrimBlanks(*key));
    if (!at) return std::string(text);
    from = *at;
    to = *at + 1;
  }
  const size_t begin = lines[from].begin;
  // to is the first line kept; past the last line the cut runs to the end of the text. A deleted
  // key line takes its line end with it.
  const size_t end = to < lines.size() ? lines[to].begin : text.size();
  return std::string(text.substr(0, begin)) + std::string(text.substr(end));
}

bool IniWritable(std::string_view section, std::string_view key, std::string_view value) {
  auto breaks_lines = [](std::string_view s) {
    // The view is built with length 3 so the NUL byte is part of the set.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (breaks_lines(section) || breaks_lines(key) || breaks_lines(value)) return false;
  // A ] would end the section name early when read back, and an = in the key would split the line
  // at the wrong place.
  if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) return false;
  std::string_view k = TrimBlanks(key);
  // A key starting with [ or ; would read back as a header or a comment; an empty key is allowed.
  return k.empty() || (k.front() != '[' && k.front() != ';');
}

}  // namespace morven
