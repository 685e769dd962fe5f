#pragma once
// The text of an INI file, in the format of Windows' profile-string functions:
//
//   ; a comment line            kept as it is when the file is rewritten
//   [Section]                   a section header; blanks around the name are dropped
//   Key = Value                 a key line; blanks around key and value are dropped,
//                               a value in matching quotes ("..." or '...') loses them
//   anything else               kept as it is, never a key
//
// Section and key names are compared without regard to letter case (the Windows-1252
// letters). The first section of a name and, inside it, the first key of a name win.
// Lines end with CR LF, LF or CR; the text is Windows-1252. Pure functions: the file
// itself is read and written by the profile store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morven {

// The value of key in section, or nothing when the section or the key is missing.
std::optional<std::string> IniLookup(std::string_view text, std::string_view section, std::string_view key);

// The text with key in section set to value: the key's first line replaced, or a new
// key line after the section's last non-blank line, or a new section at the end. Every
// other line keeps its bytes; new lines end as the text's first line does (CR LF, LF or
// CR), with CR LF in a text without a line end.
std::string IniUpdate(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// The names of the sections, and of the keys of the first section of that name, in
// file order; a name that comes again in another letter case is listed once.
std::vector<std::string> IniSectionNames(std::string_view text);
std::vector<std::string> IniKeyNames(std::string_view text, std::string_view section);

// The text without the first line of key in section (key given), or without the
// first section of that name and all its lines (no key).
std::string IniDelete(std::string_view text, std::string_view section, std::optional<std::string_view> key);

// Whether a section, key and value can be written so that they read back as given:
// no line breaks or zero bytes, no "]" in the section, no "=" in the key, and a key
// that does not start like a section header or a comment.
bool IniWritable(std::string_view section, std::string_view key, std::string_view value);

}  // namespace morven
