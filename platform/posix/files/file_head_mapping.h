#pragma once
// The first page of an open file as shared memory, for a few header bytes that change
// with every record (a table's record count). A store into the mapping costs no system
// call and lands in the page cache at once: every reader of the file sees it as it
// would see a write, and a killed process (SIGKILL) loses nothing stored.
//
// A page the file no longer reaches (another process cut the file to nothing) would
// make a store fault and end the process. The fault is caught: the page is replaced by
// private memory, the store completes there and reports that it did not reach the
// file, and the mapping is given up, so that the caller writes through the file again.
#include <cstddef>
#include <cstdint>

#include "platform/posix/files/file_io.h"

namespace morven::platform {

class FileHeadMapping {
 public:
  FileHeadMapping() = default;
  FileHeadMapping(const FileHeadMapping&) = delete;
  FileHeadMapping& operator=(const FileHeadMapping&) = delete;
  ~FileHeadMapping() { Unmap(); }

  // Maps the file's first page for reading and writing; false when the file cannot be
  // mapped so (opened read-only, a file system without shared mappings).
  bool Map(const File& file);
  void Unmap();
  bool IsMapped() const { return page_ != nullptr; }
  // Bytes from offset 0 the mapping covers.
  static size_t Length();

  // Copies count bytes to offset (offset + count within Length()). False when the
  // bytes did not reach the file: not mapped, or the page was lost (see above; the
  // mapping is then given up).
  bool Store(size_t offset, const void* data, size_t count);

 private:
  uint8_t* page_ = nullptr;
  int slot_ = -1;  // the fault guard's entry for this page
};

}  // namespace morven::platform
