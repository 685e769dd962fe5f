// A file in memory for the fuzz targets whose readers work on files: the bytes go into
// an anonymous memory file, opened again by its /proc path, so no disk is touched.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("fuzz", 0)) {
    if (fd_ < 0) std::abort();
    size_t put = 0;
    while (put < size) {
      ssize_t n = write(fd_, data + put, size - put);
      if (n <= 0) std::abort();
      put += static_cast<size_t>(n);
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() { close(fd_); }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  off_t size() const { return lseek(fd_, 0, SEEK_END); }

 private:
  int fd_;
};
