/*
 * Keeps registry values in one .reg file per root below the store directory and gives read, write
 * and merge access to them. Each write takes the directory's lock file, loads the root's file
 * through ParseRegFile, changes the key list in memory with KeyForWriting and SetValue, and
 * replaces the file through FormatRegFile. Reading loads the file without the lock. Key and value
 * names are matched with SameRegistryName, so a difference in letter case never makes a second
 * entry. A file that exists but is too large, unreadable or unparsable reads as empty and makes
 * writers fail rather than overwrite it.
 */
#include "system/settings/registry_store.h"

#include <optional>

#include "platform/posix/files/atomic_file.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/process/process.h"
#include "system/settings/text_encoding.h"

namespace morven {
namespace {

constexpr size_t kMaxStoreFileBytes = 64 * 1024 * 1024;

// Uses the long root name: root 1 gives "<dir>/HKEY_CURRENT_USER.reg".
std::string RootFilePath(int root) { return RegistryDirectory() + "/" + kRegistryRootNames[root] + ".reg"; }

// The keys of a root's file (none when there is no file yet); nothing when the file
// exists but is not a registry file we can read, which is then never overwritten.
std::optional<std::vector<RegistryKey>> LoadRootFile(int root) {
  std::string raw;
  const std::string path = RootFilePath(root);
  if (platform::ReadFilePrefix(path, kMaxStoreFileBytes + 1, raw) != platform::ReadStatus::Ok) {
    platform::FileInfo info;
    if (platform::GetFileInfo(path, info)) return std::nullopt;
    return std::vector<RegistryKey>{};
  }
  if (raw.size() > kMaxStoreFileBytes) return std::nullopt;
  // A file of only blanks counts as empty. ParseRegFile would call it invalid for lack of a
  // version header, which would bar every write to that root.
  if (raw.find_first_not_of(" \t\r\n") == std::string::npos) return std::vector<RegistryKey>{};
  TextEncoding encoding;
  std::string text = DecodeFileText(raw, encoding);
  RegFileContent content = ParseRegFile(text, encoding == TextEncoding::Utf16LeWithMark);
  if (!content.valid) return std::nullopt;
  std::vector<RegistryKey> keys;
  // Keys of other roots found in the file are dropped here, so the next save writes only this
  // root's keys.
  for (RegistryKey& key : content.keys)
    if (key.root == root) keys.push_back(std::move(key));
  return keys;
}

bool SaveRootFile(int root, const std::vector<RegistryKey>& keys) {
  if (platform::MakeDirectories(RegistryDirectory()) != 0) return false;
  return platform::WriteFileAtomically(RootFilePath(root), FormatRegFile(keys)) == 0;
}

RegistryKey* FindKey(std::vector<RegistryKey>& keys, std::string_view path) {
  for (RegistryKey& key : keys)
    if (SameRegistryName(key.path, path)) return &key;
  return nullptr;
}

// A key exists when it is stored or a stored key lies below it; the root always exists.
bool KeyExists(const std::vector<RegistryKey>& keys, std::string_view path) {
  if (path.empty()) return true;
  for (const RegistryKey& key : keys) {
    // The character after the matched head must end the stored path or be a backslash. So "Soft"
    // does not exist because of "Software", but "Software" does exist because of "Software\Foo".
    if (key.path.size() < path.size()) continue;
    std::string_view head = std::string_view(key.path).substr(0, path.size());
    if (SameRegistryName(head, path) && (key.path.size() == path.size() || key.path[path.size()] == '\\')) return true;
  }
  return false;
}

// Texts that a .reg file cannot carry in a key header or a value name.
bool FitsInRegFile(std::string_view name, bool is_key) {
  for (char c : name) {
    if (static_cast<uint8_t>(c) < 0x20) return false;
    if (is_key && (c == '[' || c == ']')) return false;
  }
  return true;
}

void SetValue(RegistryKey& key, std::string_view name, std::string_view data, uint32_t type) {
  for (RegistryValue& v : key.values) {
    // A match that differs only in letter case keeps the stored name's spelling and replaces only
    // the data and the type.
    if (SameRegistryName(v.name, name)) {
      v.data = data;
      v.type = type;
      return;
    }
  }
  key.values.push_back({std::string(name), std::string(data), type});
}

RegistryKey& KeyForWriting(std::vector<RegistryKey>& keys, int root, const std::string& path) {
  if (RegistryKey* key = FindKey(keys, path)) return *key;
  // The returned reference points into the vector and lasts only until the next push onto it.
  keys.push_back({root, path, {}});
  return keys.back();
}

}  // namespace

std::string RegistryDirectory() {
  std::string configured = platform::EnvironmentValue("MORVEN_REGISTRY");
  // A relative MORVEN_REGISTRY is taken from the start directory. XDG_CONFIG_HOME is used only
  // when it is absolute; otherwise HOME/.config is used.
  if (!configured.empty()) return platform::StartRelativePath(configured);
  std::string config = platform::EnvironmentValue("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = platform::EnvironmentValue("HOME") + "/.config";
  return config + "/morven/registry";
}

bool RegistryRootUsable(int root) { return root >= 0 && root < kRegistryRootCount && root != 4 && root != 6; }

RegistryStatus RegistrySetString(int root, std::string_view key_path, std::string_view name, std::string_view value) {
  std::string path;
  if (!RegistryRootUsable(root) || !NormalizeKeyPath(BeforeZero(key_path), path) || !FitsInRegFile(path, true))
    return RegistryStatus::KeyFailed;
  name = BeforeZero(name);
  // The key path is checked before the value name, so a pair where both are bad reports KeyFailed.
  if (!FitsInRegFile(name, false)) return RegistryStatus::ValueFailed;
  if (platform::MakeDirectories(RegistryDirectory()) != 0) return RegistryStatus::KeyFailed;
  // The lock is taken before loading, so no other change made under the same lock can fall between
  // this load and the save.
  platform::ExclusiveFileLock lock(RegistryDirectory() + "/registry.lock");
  if (!lock.Held()) return RegistryStatus::KeyFailed;
  std::optional<std::vector<RegistryKey>> keys = LoadRootFile(root);
  if (!keys) return RegistryStatus::KeyFailed;
  SetValue(KeyForWriting(*keys, root, path), name, BeforeZero(value), kRegSz);
  // A save that fails after a successful load reports ValueFailed, not KeyFailed.
  return SaveRootFile(root, *keys) ? RegistryStatus::Ok : RegistryStatus::ValueFailed;
}

RegistryStatus RegistryGetString(int root, std::string_view key_path, std::string_view name, std::string& value) {
  std::string path;
  if (!RegistryRootUsable(root) || !NormalizeKeyPath(BeforeZero(key_path), path)) return RegistryStatus::KeyFailed;
  // An unreadable file reads as having no keys. Only the root itself then exists, and asking for a
  // value there gives ValueFailed.
  std::vector<RegistryKey> keys = LoadRootFile(root).value_or(std::vector<RegistryKey>{});
  if (!KeyExists(keys, path)) return RegistryStatus::KeyFailed;
  RegistryKey* key = FindKey(keys, path);
  if (key != nullptr) {
    for (const RegistryValue& v : key->values) {
      if (SameRegistryName(v.name, BeforeZero(name))) {
        // What the query returns, taken as text: a value of any type up to its first
        // zero byte (a DWORD of 1 is the byte 1).
        value = BeforeZero(v.data);
        return RegistryStatus::Ok;
      }
    }
  }
  return RegistryStatus::ValueFailed;
}

std::vector<RegistryKey> RegistryLoadRoot(int root) { return LoadRootFile(root).value_or(std::vector<RegistryKey>{}); }

bool RegistryMerge(const std::vector<RegistryKey>& keys) {
  if (platform::MakeDirectories(RegistryDirectory()) != 0) return false;
  platform::ExclusiveFileLock lock(RegistryDirectory() + "/registry.lock");
  if (!lock.Held()) return false;
  // One lock covers the whole merge, and each touched root is loaded and saved once. A failure
  // returns false, and the roots handled before it stay saved.
  for (int root = 0; root < kRegistryRootCount; ++root) {
    bool touched = false;
    for (const RegistryKey& key : keys) touched = touched || key.root == root;
    if (!touched) continue;
    std::optional<std::vector<RegistryKey>> stored = LoadRootFile(root);
    if (!stored) return false;
    for (const RegistryKey& key : keys) {
      if (key.root != root) continue;
      RegistryKey& target = KeyForWriting(*stored, root, key.path);
      // Imported values keep their own type, unlike RegistrySetString, which always writes REG_SZ.
      for (const RegistryValue& v : key.values) SetValue(target, v.name, v.data, v.type);
    }
    if (!SaveRootFile(root, *stored)) return false;
  }
  return true;
}

}  // namespace morven
