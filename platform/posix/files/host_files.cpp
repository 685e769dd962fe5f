/*
 * Translates between program file names, written in Windows-1252 with drive letters, backslashes
 * and case-insensitive names, and UTF-8 host paths, and adds small host file helpers. HostPath
 * goes forward, matching each missing component against directory listings through FoldCase, and
 * ProgramPath goes back by finding the first drive root that contains the path. The read helpers
 * pass their descriptor to ReadFd, which reads and closes it.
 */
#include "platform/posix/files/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/posix/files/start_directory.h"

namespace morven::platform {
namespace {

// lstat, so a link whose target is missing still counts as existing; HostFileExists uses stat
// instead.
bool Exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// Upper case of the Windows-1252 letters, for comparing names as the programs'
// file system did.
std::string FoldCase(std::string_view utf8) {
  std::string ansi;
  // A name with no Windows-1252 form is compared as its raw UTF-8, unfolded.
  if (!Utf8ToCp1252(utf8, ansi)) return std::string(utf8);
  for (char& c : ansi) {
    auto b = static_cast<uint8_t>(c);
    // Subtracting 0x20 maps a-z and 0xE0-0xFE to their upper forms, e.g. 0xE9 to 0xC9; 0xF7 and
    // 0xFF are left alone.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 0x20);
  }
  return ansi;
}

// The entry of dir whose name equals component ignoring case, or component itself.
std::string MatchInDirectory(const std::string& dir, const std::string& component) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return component;
  std::string wanted = FoldCase(component);
  std::string found = component;
  // When several entries differ only in case, the first folded match in readdir order wins.
  while (dirent* e = readdir(d)) {
    if (FoldCase(e->d_name) == wanted) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

ReadStatus ReadFd(int fd, std::string& data, size_t limit) {
  char buf[65536];
  // limit bounds the whole size of data, bytes it already held included, so ReadFilePrefix reads
  // fewer into a non-empty string.
  while (data.size() < limit) {
    size_t want = limit - data.size() < sizeof buf ? limit - data.size() : sizeof buf;
    ssize_t n = read(fd, buf, want);
    if (n < 0 && errno == EINTR) continue;
    // End of file and a read error both stop the loop, keeping what was read.
    if (n <= 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return ReadStatus::Ok;
}

std::string CurrentDirectoryPath() {
  char buf[4096];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string("/");
}

}  // namespace

std::string DriveRoot(char letter) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string variable = std::string("MORVEN_DRIVE_") + upper;
  const char* value = std::getenv(variable.c_str());
  std::string root = value != nullptr && *value != '\0' ? StartRelativePath(value) : StartRelativePath(".");
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (root.size() >= 2 && root.compare(root.size() - 2, 2, "/.") == 0) root.resize(root.size() - 2);
  return root.empty() ? "/" : root;
}

namespace {

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// The part of host_path below root, or false when it does not lie there.
bool BelowRoot(const std::string& host_path, const std::string& root, std::string& rest) {
  if (root == "/") {
    rest = host_path.substr(1);
    return !host_path.empty() && host_path[0] == '/';
  }
  if (host_path.compare(0, root.size(), root) != 0) return false;
  if (host_path.size() == root.size()) {
    rest.clear();
    return true;
  }
  // The character after the prefix must be '/', so root "/srv/c" does not take "/srv/cc/x".
  if (host_path[root.size()] != '/') return false;
  rest = host_path.substr(root.size() + 1);
  return true;
}

}  // namespace

std::string ProgramPath(const std::string& host_path) {
  // C is tried first and needs no variable; any other letter counts only when its MORVEN_DRIVE_
  // variable is set, since unset letters would all fall back to the start directory.
  std::string letters = "CABDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char letter : letters) {
    if (letter != 'C' && std::getenv((std::string("MORVEN_DRIVE_") + letter).c_str()) == nullptr) continue;
    std::string rest;
    if (!BelowRoot(host_path, DriveRoot(letter), rest)) continue;
    // E.g. root "/srv/c" and "/srv/c/data/x.dbf" give "C:\data\x.dbf"; the root itself gives
    // "C:\".
    std::string path = std::string(1, letter) + ":\\" + rest;
    for (char& c : path)
      if (c == '/') c = '\\';
    std::string ansi;
    Utf8ToCp1252(path, ansi);
    return ansi;
  }
  std::string path = host_path;
  for (char& c : path)
    if (c == '/') c = '\\';
  std::string ansi;
  Utf8ToCp1252(path, ansi);
  return ansi;
}

char CurrentDrive() {
  std::string program = ProgramPath(CurrentDirectoryPath());
  return HasDriveLetter(program) ? program[0] : 'C';
}

std::string HostPath(std::string_view program_name) {
  std::string name;
  if (HasDriveLetter(program_name)) {
    name = DriveRoot(program_name[0]) + "/" + Cp1252ToUtf8(program_name.substr(2));
  } else {
    name = Cp1252ToUtf8(program_name);
  }
  for (char& c : name)
    if (c == '\\') c = '/';
  // Components are looked up only when the exact path is missing.
  if (name.empty() || Exists(name)) return name;

  std::string resolved = name[0] == '/' ? "/" : "";
  size_t pos = name[0] == '/' ? 1 : 0;
  while (pos <= name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string component = name.substr(pos, slash - pos);
    std::string candidate = resolved + component;
    // Empty, "." and ".." components are kept; once a component is not found, opendir fails below
    // it and the rest stay as written. E.g. "C:\DATA\Cust.DBF" under root "/srv/c" becomes
    // "/srv/c/data/cust.dbf" when those entries exist.
    if (!component.empty() && component != "." && component != ".." && !Exists(candidate))
      candidate = resolved + MatchInDirectory(resolved, component);
    resolved = candidate;
    if (slash < name.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

namespace {

// A file (not a directory) opened for reading, or -1.
int OpenForReading(const std::string& host_path) {
  int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  // Opening a directory with O_RDONLY succeeds, so fstat rejects it here.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

ReadStatus ReadFileFrom(const std::string& host_path, uint64_t offset, std::string& data) {
  int fd = OpenForReading(host_path);
  if (fd < 0) return ReadStatus::CannotOpen;
  // An offset past the end seeks fine and reads nothing; an offset lseek rejects also yields Ok
  // with data unchanged.
  if (lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
    close(fd);
    return ReadStatus::Ok;  // nothing readable there
  }
  return ReadFd(fd, data, SIZE_MAX);
}

ReadStatus ReadFilePrefix(const std::string& host_path, size_t count, std::string& data) {
  int fd = OpenForReading(host_path);
  if (fd < 0) return ReadStatus::CannotOpen;
  return ReadFd(fd, data, count);
}

bool HostFileExists(const std::string& host_path) {
  struct stat st{};
  return stat(host_path.c_str(), &st) == 0;
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

std::string OwnExecutablePath() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so the length n bounds the string; on failure the link's own name
  // is returned.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "/proc/self/exe";
  return std::string(buf, static_cast<size_t>(n));
}

std::string CanonicalPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) != nullptr ? std::string(buf) : path;
}

bool MakeExecutable(const std::string& path) { return chmod(path.c_str(), 0755) == 0; }

}  // namespace morven::platform
