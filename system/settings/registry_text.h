#pragma once
// Registry export files (.reg), the format of the registry store and of
// `morven reg import/export`:
//
//   REGEDIT4                              first line (or "Windows Registry Editor
//                                         Version 5.00", then usually UTF-16)
//   [HKEY_CURRENT_USER\Software\Firma]    a key: root name, "\", key path
//   "Name"="Text"                         a string value (REG_SZ); \\ and \" escaped
//   @="Text"                              the key's default value (name "")
//   "Name"=hex(1):41,42,00                a string value as bytes (used for texts with
//                                         control characters)
//   "Name"=dword:00000001                 a REG_DWORD, eight hex digits
//   "Name"=hex:01,02                      a REG_BINARY, bytes
//   "Name"=hex(7):41,00,00                any other type (here REG_MULTI_SZ) by number,
//                                         its bytes (in version 5 files the text
//                                         types 2 and 7 are UTF-16)
//   "Name"=-                              a deletion: not taken, reported as skipped
//   ; comment
//
// Lines end with CR LF or LF; a hex list continues on the next line after a "\".
// Pure functions on Windows-1252 text (system/settings/text_encoding.h decodes files).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morven {

// The predefined roots in the order of their numbers (HKEY_0 .. HKEY_6).
constexpr int kRegistryRootCount = 7;
extern const char* const kRegistryRootNames[kRegistryRootCount];

// The root number of a root name ("HKEY_CURRENT_USER", or the short form "HKCU"), or -1.
int RegistryRootNumber(std::string_view name);

// Value types, Windows' numbers.
enum : uint32_t { kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4, kRegMultiSz = 7 };

struct RegistryValue {
  std::string name;  // "" is the default value
  std::string data;  // REG_SZ: the text, without a terminating zero; other types: their bytes
  uint32_t type = kRegSz;
};

struct RegistryKey {
  int root = 0;
  std::string path;  // below the root: components joined by "\", "" for the root itself
  std::vector<RegistryValue> values;
};

struct RegFileContent {
  bool valid = false;                // the first line named a known format
  std::vector<RegistryKey> keys;     // in file order
  std::vector<std::string> skipped;  // one line per entry that was not taken, for the user
};

// utf16_values: hex(1) data holds UTF-16 text (version 5 files) rather than bytes.
RegFileContent ParseRegFile(std::string_view text, bool utf16_values);

// The keys as a REGEDIT4 file (Windows-1252, CR LF).
std::string FormatRegFile(const std::vector<RegistryKey>& keys);

// A key path as programs give it, checked and normalised: components separated by one
// "\", none empty, a trailing "\" dropped. False for a path that starts with "\" or has
// an empty component.
bool NormalizeKeyPath(std::string_view path, std::string& normalized);

// Names of keys and values compare without regard to letter case.
bool SameRegistryName(std::string_view a, std::string_view b);

}  // namespace morven
