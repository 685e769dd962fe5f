/*
 * Maps the program's INI file names to host paths and runs profile-string reads, writes and
 * deletions over the pure text functions of ini_text.h. Each call cuts its names at the first zero
 * byte and resolves the path, with a bare name going below the Windows directory. It then classes
 * the file as missing, readable text or unusable. Reads treat anything but readable text as empty.
 * Changes go through ChangeIniFile, which refuses unusable files, treats a missing file as empty
 * text, and replaces the file atomically in the encoding it was read in.
 */
#include "system/settings/profile_store.h"

#include <optional>

#include "platform/posix/files/atomic_file.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/host_identity.h"
#include "system/settings/ini_text.h"
#include "system/settings/text_encoding.h"

namespace morven {
namespace {

// A backslash, slash or drive colon anywhere counts as a directory, so "sub\a.ini" and "c:a.ini"
// are not put in the Windows directory.
bool HasDirectory(std::string_view file_name) { return file_name.find_first_of("\\/:") != std::string_view::npos; }

enum class Existing { Missing, Text, Unusable };

// The file's text in Windows-1252: missing files are empty; files beyond the size limit
// and files that cannot be read are unusable.
Existing ReadIniFile(const std::string& host_path, std::string& text, TextEncoding& encoding) {
  std::string raw;
  // Preset so that a missing file, whose text stays empty, is written back as Windows-1252.
  encoding = TextEncoding::Cp1252;
  // Asking for one byte more than the limit is what tells an oversized file apart from one exactly
  // at the limit.
  if (platform::ReadFilePrefix(host_path, kMaxIniFileBytes + 1, raw) != platform::ReadStatus::Ok) {
    // A file that exists but cannot be read must not be replaced by a new one.
    platform::FileInfo info;
    return platform::GetFileInfo(host_path, info) ? Existing::Unusable : Existing::Missing;
  }
  if (raw.size() > kMaxIniFileBytes) return Existing::Unusable;
  text = DecodeFileText(raw, encoding);
  return Existing::Text;
}

std::string ParentDirectory(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? std::string() : host_path.substr(0, slash);
}

}  // namespace

std::string IniHostPath(std::string_view file_name) {
  if (HasDirectory(file_name)) return platform::HostPath(file_name);
  std::string in_windows = platform::WindowsDirectory();
  in_windows += '\\';
  in_windows += file_name;
  // "a.ini" becomes the Windows directory, a backslash and the name, and then goes through the
  // same host mapping as any other path.
  return platform::HostPath(in_windows);
}

std::optional<std::string> LookupProfileString(std::string_view file_name, std::string_view section,
                                               std::string_view key) {
  std::string text;
  TextEncoding encoding;
  if (ReadIniFile(IniHostPath(BeforeZero(file_name)), text, encoding) != Existing::Text) return std::nullopt;
  return IniLookup(text, BeforeZero(section), BeforeZero(key));
}

std::string ReadProfileString(std::string_view file_name, std::string_view section, std::string_view key,
                              std::string_view fallback, size_t buffer_size) {
  std::string result(BeforeZero(LookupProfileString(file_name, section, key).value_or(std::string(fallback))));
  // This is Windows' buffer rule: a buffer of 0 gives nothing and one of 255 gives at most 254
  // bytes. The fallback is cut the same way.
  if (buffer_size == 0) return std::string();
  if (result.size() > buffer_size - 1) result.resize(buffer_size - 1);
  return result;
}

namespace {

// Reads the file, changes its text and writes it back atomically in its encoding.
template <typename Change>
bool ChangeIniFile(std::string_view file_name, Change change) {
  if (file_name.empty()) return false;
  const std::string host_path = IniHostPath(file_name);
  // The Windows directory always exists on Windows; here it is made on first use.
  if (!HasDirectory(file_name) && platform::MakeDirectories(ParentDirectory(host_path)) != 0) return false;
  std::string text;
  TextEncoding encoding;
  // A missing file passes with empty text, so IniUpdate creates its first section. An unusable one
  // stops here and is left as it is.
  if (ReadIniFile(host_path, text, encoding) == Existing::Unusable) return false;
  return platform::WriteFileAtomically(host_path, EncodeFileText(change(text), encoding)) == 0;
}

}  // namespace

bool WriteProfileString(std::string_view file_name, std::string_view section, std::string_view key,
                        std::string_view value) {
  section = BeforeZero(section);
  key = BeforeZero(key);
  value = BeforeZero(value);
  if (!IniWritable(section, key, value)) return false;
  return ChangeIniFile(BeforeZero(file_name),
                       [&](const std::string& text) { return IniUpdate(text, section, key, value); });
}

std::vector<std::string> ReadProfileNames(std::string_view file_name, std::optional<std::string_view> section) {
  std::string text;
  TextEncoding encoding;
  if (ReadIniFile(IniHostPath(BeforeZero(file_name)), text, encoding) != Existing::Text) return {};
  return section ? IniKeyNames(text, BeforeZero(*section)) : IniSectionNames(text);
}

bool DeleteProfileEntry(std::string_view file_name, std::string_view section, std::optional<std::string_view> key) {
  if (key) key = BeforeZero(*key);
  return ChangeIniFile(BeforeZero(file_name),
                       [&](const std::string& text) { return IniDelete(text, BeforeZero(section), key); });
}

}  // namespace morven
