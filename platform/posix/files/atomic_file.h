#pragma once
// Files that are rewritten as a whole (INI files, the registry store): the new content
// goes to a temporary file beside the old one, is flushed to the disk and then renamed
// over it, so a crash or a full disk leaves either the old file or the new one, never
// half of one. A lock file serializes writers of other processes.
#include <cstdint>
#include <string>
#include <string_view>

namespace morven::platform {

// Replaces the file at host_path with data (temporary file, fsync, rename, fsync of the
// directory). An existing file keeps its permission bits; a symbolic link is followed,
// so the file it points to is replaced. Returns 0 or the program's error code.
int32_t WriteFileAtomically(const std::string& host_path, std::string_view data);

// Creates a directory and the missing ones above it. Returns 0 or the error code.
int32_t MakeDirectories(const std::string& host_path);

// An exclusive lock on a lock file (created when missing), held until the object goes:
// a byte-range lock of the open description over the whole file, which NFS and SMB pass
// on to the server. Blocks until the lock is free.
class ExclusiveFileLock {
 public:
  explicit ExclusiveFileLock(const std::string& lock_path);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace morven::platform
