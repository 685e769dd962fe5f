// KERNEL32: INI files, the directories, files and the runtime's own path. File names
// go through the host mapping; names handed back are in the program's form.
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/host_identity.h"
#include "system/library/area_memory.h"
#include "system/library/windows_api.h"
#include "system/settings/profile_store.h"

namespace morven::winapi {
namespace {

// Windows' rule for the functions that fill a buffer of `size` bytes with a path: the
// text's length, or the size needed (zero included) when it does not fit.
int32_t PutPath(int32_t buffer, int32_t size, const std::string& text) {
  const auto needed = static_cast<int32_t>(text.size()) + 1;
  if (size < needed) return needed;
  if (!PutAreaText(buffer, size, text)) return Fail(kErrorNoAccess);
  return needed - 1;
}

// A file name argument through the host mapping; false for a pointer into no area.
bool HostName(int32_t address, std::string& host) {
  std::optional<std::string> name = AreaText(address);
  if (!name) return false;
  host = platform::HostPath(*name);
  return true;
}

int32_t Outcome(int32_t code) { return code == 0 ? 1 : Fail(code); }

std::string ProfileFile(int32_t address) {
  if (address == 0) return "WIN.INI";  // Windows' own INI file
  return AreaText(address).value_or(std::string());
}

int32_t PutSystemTime(int32_t address, bool utc) {
  uint8_t* at = AreaBytes(address, 16);
  if (at == nullptr) return Fail(kErrorNoAccess);
  const platform::SystemTimeFields t = platform::SystemTimeNow(utc);
  const uint16_t fields[] = {t.year, t.month, t.day_of_week, t.day, t.hour, t.minute, t.second, t.millisecond};
  for (uint16_t f : fields) {
    PutAreaWord(at, f);
    at += 2;
  }
  return 0;
}

int32_t CopyHostFile(const std::string& from, const std::string& to) {
  platform::File in, out;
  if (int32_t code = in.Open(from, platform::Access::Read, false, false)) return code;
  if (int32_t code = out.Open(to, platform::Access::Write, true, true)) return code;
  char buffer[65536];
  while (true) {
    size_t got = 0, put = 0;
    if (int32_t code = in.Read(buffer, sizeof buffer, got)) return code;
    if (got == 0) return out.Close();
    if (int32_t code = out.Write(buffer, got, put)) return code;
  }
}

}  // namespace

namespace {

// The names as Windows lists them: each followed by a zero, and one more zero at the
// end. A list that does not fit is cut and closed with two zeros; the result is then
// size - 2.
int32_t PutNameList(int32_t buffer, int32_t size, const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  int32_t result = static_cast<int32_t>(list.size());
  if (static_cast<int64_t>(list.size()) + 1 > size) {
    if (size < 2) return Fail(kErrorNoAccess);
    list.resize(static_cast<size_t>(size - 2));
    list += '\0';
    result = size - 2;
  }
  list += '\0';
  uint8_t* at = AreaBytes(buffer, static_cast<int64_t>(list.size()));
  if (at == nullptr) return Fail(kErrorNoAccess);
  std::memcpy(at, list.data(), list.size());
  return result;
}

}  // namespace

// GetPrivateProfileStringA(section, key, default, buffer, size, file): a null section
// lists the sections, a null key the section's keys.
int32_t GetPrivateProfileStringA(const int32_t* args) {
  if (args[0] == 0 || args[1] == 0) {
    std::optional<std::string> section = AreaTextOrEmpty(args[0]);
    if (!section || (args[5] != 0 && !AreaText(args[5]))) return Fail(kErrorNoAccess);
    std::optional<std::string_view> which;
    if (args[0] != 0) which = *section;
    return PutNameList(args[3], args[4], ReadProfileNames(ProfileFile(args[5]), which));
  }
  std::optional<std::string> section = AreaText(args[0]), key = AreaText(args[1]);
  std::optional<std::string> fallback = AreaTextOrEmpty(args[2]);
  if (!section || !key || !fallback || (args[5] != 0 && !AreaText(args[5]))) return Fail(kErrorNoAccess);
  if (args[4] <= 0) return 0;
  const std::string value =
      ReadProfileString(ProfileFile(args[5]), *section, *key, *fallback, static_cast<size_t>(args[4]));
  if (!PutAreaText(args[3], args[4], value)) return Fail(kErrorNoAccess);
  return static_cast<int32_t>(value.size());
}

// GetPrivateProfileIntA(section, key, default, file): the value's leading number, 0 when
// it has none; the default when the key is missing.
int32_t GetPrivateProfileIntA(const int32_t* args) {
  std::optional<std::string> section = AreaText(args[0]), key = AreaText(args[1]);
  if (!section || !key || (args[3] != 0 && !AreaText(args[3]))) return Fail(kErrorNoAccess);
  std::optional<std::string> value = LookupProfileString(ProfileFile(args[3]), *section, *key);
  if (!value) return args[2];
  size_t i = 0;
  const bool negative = !value->empty() && (*value)[0] == '-';
  if (negative) ++i;
  uint32_t number = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i)
    number = number * 10 + static_cast<uint32_t>((*value)[i] - '0');
  return static_cast<int32_t>(negative ? 0u - number : number);
}

// WritePrivateProfileStringA(section, key, value, file): a null value deletes the key,
// a null key the whole section.
int32_t WritePrivateProfileStringA(const int32_t* args) {
  if (args[1] == 0 || args[2] == 0) {
    std::optional<std::string> section = AreaText(args[0]);
    std::optional<std::string> key = AreaTextOrEmpty(args[1]);
    if (!section || !key || (args[3] != 0 && !AreaText(args[3]))) return Fail(kErrorNoAccess);
    std::optional<std::string_view> which;
    if (args[1] != 0) which = *key;
    return DeleteProfileEntry(ProfileFile(args[3]), *section, which) ? 1 : Fail(kErrorInvalidParameter);
  }
  std::optional<std::string> section = AreaText(args[0]), key = AreaText(args[1]), value = AreaText(args[2]);
  if (!section || !key || !value || (args[3] != 0 && !AreaText(args[3]))) return Fail(kErrorNoAccess);
  if (!WriteProfileString(ProfileFile(args[3]), *section, *key, *value)) return Fail(kErrorInvalidParameter);
  return 1;
}

int32_t GetWindowsDirectoryA(const int32_t* args) { return PutPath(args[0], args[1], platform::WindowsDirectory()); }
int32_t GetSystemDirectoryA(const int32_t* args) { return PutPath(args[0], args[1], platform::SystemDirectory()); }

// GetTempPathA(size, buffer): with a closing backslash.
int32_t GetTempPathA(const int32_t* args) {
  return PutPath(args[1], args[0], platform::ProgramPath(platform::TemporaryDirectory()) + "\\");
}

// GetCurrentDirectoryA(size, buffer)
int32_t GetCurrentDirectoryA(const int32_t* args) {
  return PutPath(args[1], args[0], platform::ProgramPath(platform::CurrentDirectory()));
}

int32_t SetCurrentDirectoryA(const int32_t* args) {
  std::string host;
  if (!HostName(args[0], host)) return Fail(kErrorNoAccess);
  return Outcome(platform::ChangeDirectory(host));
}

// GetComputerNameA(buffer, pointer to size): the host name in capitals, at most 15
// characters, as NetBIOS names are.
int32_t GetComputerNameA(const int32_t* args) {
  int32_t size = 0;
  if (!GetAreaLong(args[1], size)) return Fail(kErrorNoAccess);
  std::string name;
  platform::Utf8ToCp1252(platform::HostName(), name);
  name = name.substr(0, name.find('.')).substr(0, 15);
  for (char& c : name) c = platform::Cp1252Upper(c);
  const auto length = static_cast<int32_t>(name.size());
  if (size < length + 1) {
    PutAreaLong(args[1], length + 1);
    return Fail(kErrorBufferOverflow);
  }
  if (!PutAreaText(args[0], size, name)) return Fail(kErrorNoAccess);
  PutAreaLong(args[1], length);
  return 1;
}

// CopyFileA(from, to, fail if the target exists)
int32_t CopyFileA(const int32_t* args) {
  std::string from, to;
  if (!HostName(args[0], from) || !HostName(args[1], to)) return Fail(kErrorNoAccess);
  platform::FileInfo info;
  if (args[2] != 0 && platform::GetFileInfo(to, info)) return Fail(80);
  return Outcome(CopyHostFile(from, to));
}

int32_t DeleteFileA(const int32_t* args) {
  std::string host;
  if (!HostName(args[0], host)) return Fail(kErrorNoAccess);
  return Outcome(platform::DeleteFile(host));
}

int32_t MoveFileA(const int32_t* args) {
  std::string from, to;
  if (!HostName(args[0], from) || !HostName(args[1], to)) return Fail(kErrorNoAccess);
  return Outcome(platform::RenameFile(from, to));
}

int32_t CreateDirectoryA(const int32_t* args) {
  std::string host;
  if (!HostName(args[0], host)) return Fail(kErrorNoAccess);
  const int32_t code = platform::MakeDirectory(host);
  return Outcome(code == 80 ? kErrorAlreadyExists : code);
}

// The attribute bits, or -1 (INVALID_FILE_ATTRIBUTES) when the name does not exist.
int32_t GetFileAttributesA(const int32_t* args) {
  std::string host;
  if (!HostName(args[0], host)) return Fail(kErrorNoAccess, -1);
  platform::FileInfo info;
  if (!platform::GetFileInfo(host, info)) return Fail(kErrorFileNotFound, -1);
  return info.attributes;
}

int32_t GetLocalTime(const int32_t* args) { return PutSystemTime(args[0], false); }
int32_t GetSystemTime(const int32_t* args) { return PutSystemTime(args[0], true); }

// GetModuleFileNameA(module, buffer, size): the runtime's own executable (the
// stand-alone program's for a bound one); the length copied.
int32_t GetModuleFileNameA(const int32_t* args) {
  if (args[0] != 0) return Fail(126);  // ERROR_MOD_NOT_FOUND: only the runtime's own module
  if (args[2] <= 0) return 0;
  const std::string path = platform::ProgramPath(platform::OwnExecutablePath());
  if (!PutAreaText(args[1], args[2], path)) return Fail(kErrorNoAccess);
  if (path.size() + 1 > static_cast<size_t>(args[2])) {
    LastError = kErrorInsufficientBuffer;
    return args[2] - 1;
  }
  return static_cast<int32_t>(path.size());
}

}  // namespace morven::winapi
