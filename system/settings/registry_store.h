#pragma once
// The registry store: the values programs write to the registry live in one REGEDIT4
// file per root ("HKEY_CURRENT_USER.reg", ...) in the store's directory
// (MORVEN_REGISTRY, default $XDG_CONFIG_HOME/morven/registry). Every change takes
// an exclusive lock on "registry.lock" there, reads the root's file, changes it and
// replaces it atomically, so runtimes writing at the same time lose nothing; reading
// needs no lock, as a file is only ever replaced whole.
#include <string>
#include <string_view>
#include <vector>

#include "system/settings/registry_text.h"

namespace morven {

// The store's directory (host path).
std::string RegistryDirectory();

// HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA hold no keys of their own on the Windows
// versions the programs were written for: creating and opening keys there fails.
bool RegistryRootUsable(int root);

enum class RegistryStatus {
  Ok,
  KeyFailed,    // the key could not be created or opened
  ValueFailed,  // the value could not be written, or does not exist
};

// Creates the key when missing (the path as programs give it) and sets a REG_SZ value
// (the text up to its first zero byte).
RegistryStatus RegistrySetString(int root, std::string_view key_path, std::string_view name, std::string_view value);

// Reads a value of any type as the program's read takes it: its bytes up to the first
// zero byte.
RegistryStatus RegistryGetString(int root, std::string_view key_path, std::string_view name, std::string& value);

// For `morven reg`: every key of a root as stored.
std::vector<RegistryKey> RegistryLoadRoot(int root);

// For `morven reg import`: merges the keys and their values into the store. False when
// a root's file could not be written.
bool RegistryMerge(const std::vector<RegistryKey>& keys);

}  // namespace morven
