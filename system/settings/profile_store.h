#pragma once
// INI files on the host, with the behaviour of Windows' profile-string functions
// (GetPrivateProfileString, WritePrivateProfileString). File names are the program's
// (Windows-1252, host mapping); a name without a directory lives in the Windows
// directory. docs/libraries.md describes the format and the limits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morven {

// Larger files are not INI files: reading finds nothing in them, writing fails.
constexpr size_t kMaxIniFileBytes = 8 * 1024 * 1024;

// The host path of an INI file name.
std::string IniHostPath(std::string_view file_name);

// The value of key in section as stored, or nothing when the file, the section or the
// key is missing.
std::optional<std::string> LookupProfileString(std::string_view file_name, std::string_view section,
                                               std::string_view key);

// The value of key in section, cut at its first zero byte and at buffer_size - 1 bytes
// (Windows' buffer rule); `fallback` when the file, the section or the key is missing.
std::string ReadProfileString(std::string_view file_name, std::string_view section, std::string_view key,
                              std::string_view fallback, size_t buffer_size);

// Sets key in section, creating the file and the Windows directory when needed. The file
// is replaced atomically. False when it cannot be written (or the names would not read
// back, see IniWritable).
bool WriteProfileString(std::string_view file_name, std::string_view section, std::string_view key,
                        std::string_view value);

// The section names of a file, or the key names of a section (empty when the file or
// the section is missing).
std::vector<std::string> ReadProfileNames(std::string_view file_name, std::optional<std::string_view> section);

// Removes a key (key given) or a whole section from the file, atomically; true also
// when there was nothing to remove; false when the file cannot be rewritten.
bool DeleteProfileEntry(std::string_view file_name, std::string_view section, std::optional<std::string_view> key);

}  // namespace morven
