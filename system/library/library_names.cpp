#include "system/library/library_names.h"

#include <map>
#include <vector>

#include "core/program/program_state.h"
#include "platform/codepage.h"
#include "platform/name_match.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/process/dynamic_library.h"
#include "platform/posix/process/process.h"

namespace morven {
namespace {

constexpr const char* kWindowsLibraries[] = {"KERNEL32", "USER32", "ADVAPI32", "WINMM", "SHELL32"};

bool EndsWithDll(std::string_view name) {
  return name.size() > 4 && SameIgnoringCase(name.substr(name.size() - 4), ".DLL");
}

std::string_view BaseName(std::string_view name) {
  size_t cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// The file names to try for a name without directory (UTF-8): as given, and
// lib<name>.so without ".DLL" (and without any extension when it has none).
std::vector<std::string> CandidateNames(std::string_view utf8_name) {
  std::vector<std::string> names = {std::string(utf8_name)};
  std::string_view stem = utf8_name;
  if (EndsWithDll(stem)) stem.remove_suffix(4);
  if (stem.find('.') == std::string_view::npos || EndsWithDll(utf8_name))
    names.push_back("lib" + std::string(stem) + ".so");
  return names;
}

// A file of that name in dir, letter case ignored (exact match first); "" when none.
std::string FindInDirectory(const std::string& dir, const std::string& name) {
  platform::FileInfo info;
  std::string exact = dir + "/" + name;
  if (platform::GetFileInfo(exact, info) && !(info.attributes & platform::kAttrDirectory)) return exact;
  std::vector<platform::DirectoryEntry> entries;
  if (!platform::ReadDirectory(dir, entries)) return {};
  std::string wanted, found;
  platform::Utf8ToCp1252(name, wanted);
  for (const platform::DirectoryEntry& e : entries) {
    if (e.is_directory) continue;
    platform::Utf8ToCp1252(e.name, found);
    if (platform::SameCp1252IgnoringCase(found, wanted)) return dir + "/" + e.name;
    found.clear();
  }
  return {};
}

std::vector<std::string> SearchDirectories() {
  std::vector<std::string> dirs;
  size_t slash = ProgramHostPath.rfind('/');
  dirs.push_back(slash == std::string::npos ? std::string(".") : ProgramHostPath.substr(0, slash == 0 ? 1 : slash));
  std::string configured = platform::EnvironmentValue("MORVEN_LIBRARY_PATH");
  size_t start = 0;
  while (start <= configured.size()) {
    size_t colon = configured.find(':', start);
    std::string dir = configured.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) dirs.push_back(platform::StartRelativePath(dir));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  for (const char* const* d = platform::SystemLibraryDirectories(); *d != nullptr; ++d) dirs.push_back(*d);
  return dirs;
}

}  // namespace

namespace {

// The host file of a program name without a directory; "" when no place has it.
std::string FindLibraryFile(const std::string& utf8) {
  for (const std::string& dir : SearchDirectories()) {
    for (const std::string& name : CandidateNames(utf8)) {
      std::string path = FindInDirectory(dir, name);
      if (!path.empty()) return path;
    }
  }
  return {};
}

}  // namespace

void* LoadHostLibrary(std::string_view program_name) {
  if (program_name.empty()) return nullptr;
  if (program_name.find_first_of("\\/:") != std::string_view::npos) {
    std::string host = platform::HostPath(program_name);
    size_t slash = host.rfind('/');
    std::string dir = slash == std::string::npos ? "." : host.substr(0, slash == 0 ? 1 : slash);
    for (const std::string& name : CandidateNames(host.substr(slash + 1))) {
      std::string path = FindInDirectory(dir, name);
      if (!path.empty())
        if (void* lib = platform::OpenLibrary(path)) return lib;
    }
    return nullptr;
  }
  const std::string utf8 = platform::Cp1252ToUtf8(program_name);
  // A direct call loads its library for every call; the search (directory listings)
  // is done once per name and run.
  static std::map<std::string, std::string> found_files;
  auto known = found_files.find(utf8);
  std::string path = known != found_files.end() ? known->second : FindLibraryFile(utf8);
  if (!path.empty()) {
    if (void* lib = platform::OpenLibrary(path)) {
      found_files[utf8] = path;
      return lib;
    }
  }
  // The dynamic linker's own search (LD_LIBRARY_PATH, its cache) for the exact names.
  for (const std::string& name : CandidateNames(utf8))
    if (void* lib = platform::OpenLibrary(name)) return lib;
  return nullptr;
}

std::string WindowsLibraryName(std::string_view program_name) {
  std::string_view base = BaseName(program_name);
  if (EndsWithDll(base)) base.remove_suffix(4);
  for (const char* name : kWindowsLibraries)
    if (SameIgnoringCase(base, name)) return name;
  return {};
}

}  // namespace morven
