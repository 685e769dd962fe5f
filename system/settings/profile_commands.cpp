/*
 * Carries out the program's profile write command and profile read function, sending each to the
 * registry store or to the INI store by the form of the first argument. Both read their arguments
 * in the same order (target, then section or key path, then value name) and check the target for
 * an "HKEY_" prefix in any letter case. They turn "HKEY_<number>" into a root index and report
 * failures as run warnings rather than errors. A value read is cut to the buffer size the Windows
 * calls are given, and its blanks are trimmed before it becomes the string result.
 */
#include "system/settings/profile_commands.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "system/settings/profile_store.h"
#include "system/settings/registry_store.h"

namespace morven {
namespace {

constexpr int32_t kIniWriteFailed = 303;
constexpr int32_t kRegistryFailed = 305;
// GetPrivateProfileString and RegQueryValueEx are given a buffer of this size.
constexpr size_t kValueBuffer = 255;

// The error texts of the registry layer (Windows-1252).
std::string CreateKeyFailed(std::string_view path) {
  return "RegCreateKeyEx scheiterte f\xFCr \"" + std::string(path) + "\".";
}
std::string SetValueFailed(std::string_view path, std::string_view name) {
  return "RegSetValueEX scheiterte f\xFCr \"" + std::string(path) + "\" : \"" + std::string(name) + "\".";
}
std::string OpenKeyFailed(std::string_view path) {
  return "RegOpenkeyEx scheiterte f\xFCr \"" + std::string(path) + "\".";
}
std::string ValueNotFound(std::string_view path, std::string_view name) {
  return "\"" + std::string(path) + "\" nicht in \"" + std::string(name) + "\" gefunden.";
}

// Only the first five characters decide, so "hkey_3" and "HKEY_CURRENT_USER" both name the
// registry. A named root therefore reaches RootNumber and is refused there with warning 305
// instead of being taken as a file name.
bool NamesRegistryRoot(std::string_view first) {
  if (first.size() < 5) return false;
  ShortString prefix(first.substr(0, 5));
  UpperText(prefix);
  return prefix.View() == "HKEY_";
}

// The root number after "HKEY_": a decimal number (an optional sign and digits),
// nothing when it is not one or lies outside 0 to 6.
std::optional<int> RootNumber(std::string_view first) {
  std::string_view digits = first.substr(5);
  bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  // At most nine digits keep value * 10 within int. "HKEY_+3" gives 3 and "HKEY_-0" gives 0, while
  // "HKEY_7" and "HKEY_" give nothing.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < 0 || value >= kRegistryRootCount) return std::nullopt;
  return value;
}

// The root of a registry argument, or nothing after warning 305 for an invalid one.
std::optional<int> CheckedRoot(const std::string& first) {
  std::optional<int> root = RootNumber(first);
  if (!root) RunWarning(kRegistryFailed, "Ung\xFCltiger HKEY: " + first);
  return root;
}

void WriteRegistryValue(int root, const std::string& path, const std::string& name, const std::string& value) {
  // Every status ends in at most one warning, and the caller goes on either way.
  switch (RegistrySetString(root, path, name, value)) {
    case RegistryStatus::Ok: return;
    case RegistryStatus::KeyFailed: RunWarning(kRegistryFailed, CreateKeyFailed(path)); return;
    case RegistryStatus::ValueFailed: RunWarning(kRegistryFailed, SetValueFailed(path, name)); return;
  }
}

std::string ReadRegistryValue(int root, const std::string& path, const std::string& name) {
  std::string value;
  switch (RegistryGetString(root, path, name, value)) {
    case RegistryStatus::Ok:
      // A longer value is cut to the buffer size: 300 bytes come back as their first 255.
      if (value.size() > kValueBuffer) value.resize(kValueBuffer);
      return value;
    case RegistryStatus::KeyFailed: RunWarning(kRegistryFailed, OpenKeyFailed(path)); return {};
    case RegistryStatus::ValueFailed: RunWarning(kRegistryFailed, ValueNotFound(path, name)); return {};
  }
  return {};
}

}  // namespace

void WriteProfileCommand() {
  // The terminators given decide where each argument ends: a comma after the target and after the
  // section, "=" after the name, then the value up to a blank.
  const std::string first = ReadStringForm(',', kKindRawString);
  const std::string section = ReadStringForm(',', kKindAny);
  const std::string name = ReadStringForm('=', kKindAny);
  const std::string value = ReadStringForm(' ', kKindAny);
  if (NamesRegistryRoot(first)) {
    if (std::optional<int> root = CheckedRoot(first)) WriteRegistryValue(*root, section, name, value);
  } else if (!WriteProfileString(first, section, name, value)) {
    RunWarning(kIniWriteFailed, first);
  }
  // Set on every path, whether the write succeeded, warned or was skipped.
  LineHandled = true;
}

// 0xC7: file-or-root, section or key path, value name.
void ReadProfileFunction() {
  const std::string first = ReadStringForm(',', kKindRawString);
  const std::string section = ReadStringForm(',', kKindAny);
  const std::string name = ReadStringForm(')', kKindAny);
  std::string result;
  if (NamesRegistryRoot(first)) {
    std::optional<int> root = CheckedRoot(first);
    result = root ? ReadRegistryValue(*root, section, name) : name;
  } else {
    // The INI path gets an empty fallback and a buffer of 255, so it returns at most 254 bytes,
    // one fewer than the registry path.
    result = ReadProfileString(first, section, name, "", kValueBuffer);
  }
  StringResult(TrimBlanks(result));
}

}  // namespace morven
