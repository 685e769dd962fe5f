/*
 * Wraps POSIX descriptors and path calls so each reports the program's error codes, with ErrorCode
 * translating errno. A File holds its descriptor, whether it was opened write-only, and whether
 * its sharing lets others write. Open settles the sharing claim through the share locks before it
 * truncates anything. Reads and writes loop over short transfers and EINTR. The free functions for
 * paths and directories map ENOENT and similar cases to distinct codes.
 */
#include "platform/posix/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/files/share_locks.h"

namespace morven::platform {

// Any errno without an entry passes through as its own number, so callers can get raw host values
// beside the mapped ones.
int32_t ErrorCode(int e) {
  switch (e) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EINVAL: return 87;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return 32;
    case EEXIST: return 80;
    case ENOSPC: return 112;
    case ENAMETOOLONG: return 206;
    case ENOTEMPTY: return 145;
    case EXDEV: return 17;
    case EIO: return 1117;
    default: return e;
  }
}

namespace {

int32_t LastError() { return ErrorCode(errno); }

// A missing directory on the way to a file is "path not found", as on Windows.
int32_t MissingPathCode(const std::string& path) {
  // No slash, or only a leading one, means the parent is the current or root directory: 2.
  // Otherwise an existing parent gives 2 and a missing one 3, so "a/b/c.txt" without "a/b" gives
  // 3.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return 2;
  struct stat st{};
  return stat(path.substr(0, slash).c_str(), &st) == 0 ? 2 : 3;
}

}  // namespace

// Leaves other with -1, which every method here treats as not open.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    write_only_ = other.write_only_;
    others_may_write_ = other.others_may_write_;
    other.fd_ = -1;
  }
  return *this;
}

int32_t File::Open(const std::string& path, Access access, bool create, bool truncate, uint8_t sharing) {
  Close();
  // A write-only open reads too where the file lets it, because its sharing is held as
  // shared locks, which only a readable descriptor can take; reads stay refused.
  const int modes[] = {access == Access::Read ? O_RDONLY : O_RDWR, O_WRONLY};
  // Only Write gets a second try, with O_WRONLY, and only after EACCES on O_RDWR; any other error
  // ends the loop at once.
  const int tries = access == Access::Write ? 2 : 1;
  int fd = -1;
  bool can_hold = true;
  for (int i = 0; i < tries && fd < 0; ++i) {
    fd = open(path.c_str(), modes[i] | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    // False only for the O_WRONLY descriptor, which cannot take the shared locks.
    can_hold = modes[i] != O_WRONLY;
    if (fd < 0 && errno != EACCES) break;
  }
  if (fd < 0) return errno == ENOENT ? MissingPathCode(path) : LastError();
  struct stat st{};
  // open succeeds on a directory with O_RDONLY, so this check is what refuses it, with 5.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return 5;
  }
  // Emptying waits until the sharing is settled: a file another open denies this one
  // must not lose its contents to an open that then fails.
  const ShareClaim claim = ClaimOf(access != Access::Write, access != Access::Read, sharing);
  // A refused claim closes the descriptor; the earlier Close means this File is left closed.
  if (int32_t code = TakeShare(fd, claim, can_hold)) {
    close(fd);
    return code;
  }
  // truncate is ignored for Read, and happens only after the claim succeeded.
  if (truncate && access != Access::Read && ftruncate(fd, 0) != 0) {
    int32_t code = LastError();
    close(fd);
    return code;
  }
  fd_ = fd;
  write_only_ = access == Access::Write;
  const uint8_t kind = sharing & 0x70;
  // Only a kind of 0x10 or 0x20 marks others as unable to write; 0x12 gives false, and 0x00 or
  // 0x40 give true.
  others_may_write_ = kind != 0x10 && kind != 0x20;
  return 0;
}

// Returns 0 with got < count at end of file; on an error, got still counts the bytes read before
// it. A write-only File gets 6 even when its descriptor is O_RDWR.
int32_t File::Read(void* buffer, size_t count, size_t& got) {
  got = 0;
  if (fd_ < 0 || write_only_) return 6;  // as reading a write-only descriptor
  while (got < count) {
    ssize_t n = read(fd_, static_cast<char*>(buffer) + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return 0;
}

int32_t File::Write(const void* buffer, size_t count, size_t& put) {
  put = 0;
  if (fd_ < 0) return 6;
  while (put < count) {
    ssize_t n = write(fd_, static_cast<const char*>(buffer) + put, count - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    put += static_cast<size_t>(n);
  }
  return 0;
}

// pwrite leaves the file position untouched; each retry continues at position + put.
int32_t File::WriteAt(int64_t position, const void* buffer, size_t count, size_t& put) {
  put = 0;
  if (fd_ < 0) return 6;
  if (position < 0) return 131;
  while (put < count) {
    ssize_t n = pwrite(fd_, static_cast<const char*>(buffer) + put, count - put, position + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    put += static_cast<size_t>(n);
  }
  return 0;
}

int32_t File::Seek(int64_t position) {
  if (fd_ < 0) return 6;
  if (position < 0) return 131;  // Windows' "negative seek"
  return lseek(fd_, position, SEEK_SET) < 0 ? LastError() : 0;
}

// A closed File reports position -1 and 6.
int32_t File::Position(int64_t& position) const {
  position = fd_ < 0 ? -1 : lseek(fd_, 0, SEEK_CUR);
  return position < 0 ? (fd_ < 0 ? 6 : LastError()) : 0;
}

int32_t File::Size(int64_t& size) const {
  struct stat st{};
  if (fd_ < 0) return 6;
  if (fstat(fd_, &st) != 0) return LastError();
  size = st.st_size;
  return 0;
}

// ftruncate also extends the file, with zeros; a negative size comes back as EINVAL, 87.
int32_t File::Truncate(int64_t size) {
  if (fd_ < 0) return 6;
  return ftruncate(fd_, size) != 0 ? LastError() : 0;
}

// Compares device and inode, so two opens through different paths or hard links of one file are
// equal; a closed or unreadable side gives false.
bool File::SameFileAs(const File& other) const {
  struct stat mine{}, theirs{};
  if (fd_ < 0 || other.fd_ < 0 || fstat(fd_, &mine) != 0 || fstat(other.fd_, &theirs) != 0) return false;
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

int32_t File::LockForUpdate(bool exclusive) const {
  if (fd_ < 0) return 6;
  return platform::LockForUpdate(fd_, exclusive);
}

void File::UnlockForUpdate() const {
  if (fd_ >= 0) platform::UnlockForUpdate(fd_);
}

// The descriptor is dropped even when close fails, so a second Close returns 6 rather than closing
// again.
int32_t File::Close() {
  if (fd_ < 0) return 6;
  int r = close(fd_);
  fd_ = -1;
  return r != 0 ? LastError() : 0;
}

bool GetFileInfo(const std::string& path, FileInfo& info) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return false;
  info = FileInfo{};
  if (S_ISDIR(st.st_mode)) info.attributes |= kAttrDirectory;
  else info.attributes |= kAttrArchive;
  // Only the owner's write bit decides read-only.
  if ((st.st_mode & S_IWUSR) == 0) info.attributes |= kAttrReadOnly;
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // ".profile" is hidden; "." and ".." are not.
  if (base.size() > 1 && base[0] == '.' && base != "..") info.attributes |= kAttrHidden;
  info.size = st.st_size;
  tm local{};
  localtime_r(&st.st_mtime, &local);
  info.year = local.tm_year + 1900;
  info.month = local.tm_mon + 1;
  info.day = local.tm_mday;
  return true;
}

int32_t RenameFile(const std::string& from, const std::string& to) {
  struct stat st{};
  // lstat makes even a dangling link at the target count as existing.
  if (lstat(to.c_str(), &st) == 0) return 183;  // Windows does not replace an existing file
  return rename(from.c_str(), to.c_str()) != 0 ? LastError() : 0;
}

int32_t DeleteFile(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 5;
  return unlink(path.c_str()) != 0 ? (errno == ENOENT ? MissingPathCode(path) : LastError()) : 0;
}

int32_t SetFileAttributes(const std::string& path, uint16_t attributes) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? MissingPathCode(path) : LastError();
  mode_t mode = st.st_mode & 07777;
  // Read-only clears all three write bits, so 0664 becomes 0444; clearing adds only the owner's,
  // so 0444 becomes 0644. Other attributes are ignored.
  mode = (attributes & kAttrReadOnly) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
  return chmod(path.c_str(), mode) != 0 ? LastError() : 0;
}

int32_t ChangeDirectory(const std::string& path) {
  return chdir(path.c_str()) != 0 ? (errno == ENOENT ? 3 : LastError()) : 0;
}

int32_t MakeDirectory(const std::string& path) {
  // ENOENT from mkdir means a missing parent, hence 3.
  return mkdir(path.c_str(), 0777) != 0 ? (errno == ENOENT ? 3 : LastError()) : 0;
}

int32_t RemoveDirectory(const std::string& path) {
  return rmdir(path.c_str()) != 0 ? (errno == ENOENT ? 2 : LastError()) : 0;
}

std::string CurrentDirectory() {
  // A failure, including a path longer than the buffer, gives an empty string.
  char buf[4096];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string();
}

bool DiskSpace(const std::string& path, uint64_t& total, uint64_t& free) {
  struct statvfs vfs{};
  if (statvfs(path.c_str(), &vfs) != 0) return false;
  total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  // f_bavail excludes blocks reserved for the superuser, so free can be below what the file system
  // holds unused.
  free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return true;
}

bool ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  // The list includes "." and "..", as readdir returns them.
  DIR* d = opendir(path.empty() ? "." : path.c_str());
  if (d == nullptr) return false;
  while (dirent* e = readdir(d)) {
    DirectoryEntry entry;
    entry.name = e->d_name;
    if (e->d_type == DT_DIR) {
      entry.is_directory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st{};
      std::string full = (path.empty() ? "." : path) + "/" + entry.name;
      entry.is_directory = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  closedir(d);
  return true;
}

}  // namespace morven::platform
