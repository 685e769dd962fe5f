/*
 * Imports registry export files into the store and exports keys from it as REGEDIT4 files. Import
 * reads and decodes the file, parses its keys, drops keys under roots that hold no keys, and
 * merges the rest into the store. Export converts the key name from UTF-8 to CP1252, collects the
 * stored keys at or below it through KeysBelow, and writes them atomically. Key paths and skip
 * notes are kept in CP1252 and converted to UTF-8 only for messages.
 */
#include "tools/registry_tool.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/posix/files/atomic_file.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "system/settings/registry_store.h"
#include "system/settings/text_encoding.h"

namespace morven {
namespace {

constexpr const char* kUsage =
    "usage: morven reg import FILE.reg       take the values of a registry export\n"
    "       morven reg export KEY FILE.reg   write KEY (HKEY_CURRENT_USER\\Software\\...) and\n"
    "                                        its subkeys as a REGEDIT4 file\n"
    "The store is the directory MORVEN_REGISTRY (default $XDG_CONFIG_HOME/morven/registry).\n";

constexpr size_t kMaxRegFileBytes = 64 * 1024 * 1024;

std::string Utf8(std::string_view cp1252) { return platform::Cp1252ToUtf8(cp1252); }

int Import(const std::string& file) {
  std::string raw;
  // One byte more than the limit is read, so an oversized file is recognised instead of being cut
  // off silently.
  if (platform::ReadFilePrefix(file, kMaxRegFileBytes + 1, raw) != platform::ReadStatus::Ok) {
    std::cerr << "morven reg: cannot read " << file << "\n";
    return 1;
  }
  if (raw.size() > kMaxRegFileBytes) {
    std::cerr << "morven reg: " << file << " is too large for a registry export\n";
    return 1;
  }
  // Decoded first: the encoding it finds says how to read the file's hex(1) texts (an
  // argument list would be free to look at the encoding before it is known).
  TextEncoding encoding;
  const std::string text = DecodeFileText(raw, encoding);
  // hex(1) texts are read as UTF-16 only when the file was UTF-16LE with a byte order mark.
  RegFileContent content = ParseRegFile(text, encoding == TextEncoding::Utf16LeWithMark);
  if (!content.valid) {
    std::cerr << "morven reg: " << file << " is not a registry export (REGEDIT4 or version 5.00)\n";
    return 1;
  }
  std::vector<RegistryKey> usable;
  size_t values = 0;
  for (RegistryKey& key : content.keys) {
    if (!RegistryRootUsable(key.root)) {
      std::cerr << "skipped: [" << kRegistryRootNames[key.root] << "\\" << Utf8(key.path)
                << "]: the root holds no keys of its own\n";
      continue;
    }
    values += key.values.size();
    usable.push_back(std::move(key));
  }
  for (const std::string& note : content.skipped) std::cerr << "skipped: " << Utf8(note) << "\n";
  // Only the usable keys are merged, and the counts reported cover only them.
  if (!RegistryMerge(usable)) {
    std::cerr << "morven reg: cannot write the registry store in " << RegistryDirectory() << "\n";
    return 1;
  }
  std::cerr << "imported " << usable.size() << " keys with " << values << " values\n";
  return 0;
}

// The keys of the store at or below KEY ("HKEY_CURRENT_USER\Software\X", or HKEY_n).
bool KeysBelow(const std::string& key_name, std::vector<RegistryKey>& found) {
  size_t slash = key_name.find('\\');
  std::string root_name = key_name.substr(0, slash);
  int root = RegistryRootNumber(root_name);
  // The fallback accepts "HKEY_" followed by one digit below kRegistryRootCount: "HKEY_1" gives
  // root 1.
  if (root < 0 && root_name.size() == 6 && SameRegistryName(root_name.substr(0, 5), "HKEY_") && root_name[5] >= '0' &&
      root_name[5] < '0' + kRegistryRootCount)
    root = root_name[5] - '0';
  std::string path;
  // A name without a backslash has an empty path, which selects the whole root.
  if (root < 0 || !NormalizeKeyPath(slash == std::string::npos ? "" : key_name.substr(slash + 1), path)) return false;
  for (RegistryKey& key : RegistryLoadRoot(root)) {
    // Prefix match on whole path components, compared with SameRegistryName: "Software\X" matches
    // "Software\X" and "Software\X\Y" but not "Software\XY".
    bool below =
        path.empty() || (key.path.size() >= path.size() && SameRegistryName(key.path.substr(0, path.size()), path) &&
                         (key.path.size() == path.size() || key.path[path.size()] == '\\'));
    if (below) found.push_back(std::move(key));
  }
  return true;
}

int Export(const std::string& key_utf8, const std::string& file) {
  std::string key_name;
  platform::Utf8ToCp1252(key_utf8, key_name);
  std::vector<RegistryKey> keys;
  if (!KeysBelow(key_name, keys)) {
    std::cerr << "morven reg: " << key_utf8 << " is not a key name (HKEY_CURRENT_USER\\...)\n";
    return 1;
  }
  // A valid name that matches no stored key is an error, and no file is written.
  if (keys.empty()) {
    std::cerr << "morven reg: the store has no key " << key_utf8 << "\n";
    return 1;
  }
  if (platform::WriteFileAtomically(file, FormatRegFile(keys)) != 0) {
    std::cerr << "morven reg: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunRegistryTool(int argc, char** argv) {
  platform::RememberStartDirectory();
  if (argc == 3 && std::strcmp(argv[1], "import") == 0) return Import(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "export") == 0) return Export(argv[2], argv[3]);
  // Any other argument shape prints the usage text and returns 2.
  std::cerr << kUsage;
  return 2;
}

}  // namespace morven
