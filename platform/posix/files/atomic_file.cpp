#include "platform/posix/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/posix/files/file_io.h"

namespace morven::platform {
namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link points to, so the rename replaces it and not the link.
std::string ResolvedTarget(const std::string& path) {
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

int32_t WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorCode(errno);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// A temporary file beside the target, created exclusively (mode 0666 less the umask,
// like any new file).
int OpenTemporary(const std::string& target, std::string& temp_path) {
  static unsigned counter = 0;
  std::string dir = DirectoryOf(target);
  std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = dir + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + ".tmp";
    int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int32_t WriteFileAtomically(const std::string& host_path, std::string_view data) {
  const std::string target = ResolvedTarget(host_path);
  std::string temp_path;
  int fd = OpenTemporary(target, temp_path);
  if (fd < 0) return ErrorCode(errno);
  struct stat old{};
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) {
      close(fd);
      unlink(temp_path.c_str());
      return 5;
    }
    fchmod(fd, old.st_mode & 07777);
  }
  int32_t code = WriteAll(fd, data);
  if (code == 0 && fsync(fd) != 0) code = ErrorCode(errno);
  if (close(fd) != 0 && code == 0) code = ErrorCode(errno);
  if (code == 0 && rename(temp_path.c_str(), target.c_str()) != 0) code = ErrorCode(errno);
  if (code != 0) {
    unlink(temp_path.c_str());
    return code;
  }
  SyncDirectory(DirectoryOf(target));
  return 0;
}

int32_t MakeDirectories(const std::string& host_path) {
  if (host_path.empty()) return 3;
  for (size_t pos = 1; pos <= host_path.size(); ++pos) {
    if (pos != host_path.size() && host_path[pos] != '/') continue;
    std::string part = host_path.substr(0, pos);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return ErrorCode(errno);
  }
  struct stat st{};
  if (stat(host_path.c_str(), &st) != 0) return ErrorCode(errno);
  return S_ISDIR(st.st_mode) ? 0 : 3;
}

ExclusiveFileLock::ExclusiveFileLock(const std::string& lock_path) {
  fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  // A byte-range lock of the open description over the whole file: it binds the
  // runtimes on other machines of an NFS or SMB share as it binds those on this one.
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  while (fcntl(fd_, F_OFD_SETLKW, &whole) != 0) {
    if (errno == EINTR) continue;
    close(fd_);
    fd_ = -1;
    return;
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace morven::platform
