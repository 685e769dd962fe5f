#pragma once
// The read-ahead buffer every table, memo and index file is read through. The buffer
// holds one contiguous span of the file: a read that lies inside the span is served
// from it, any other read refills it from the requested offset. Writes go to the file
// at once and update the buffered copy where they overlap it.
//
// WriteHead is the exception for bytes near the start that change with every record (a
// table's record count): they are stored into a shared mapping of the file's first
// page, which every reader of the file sees at once as it would see a write, and which
// a killed process cannot take back. It saves a system call per record.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/posix/files/file_head_mapping.h"
#include "platform/posix/files/file_io.h"

namespace morven {

class BufferedFile {
 public:
  explicit BufferedFile(size_t capacity) : capacity_(capacity) {}
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  int32_t Open(const std::string& host_path, platform::Access access, bool create, bool truncate, uint8_t sharing);
  int32_t Close();
  bool IsOpen() const { return file_.IsOpen(); }

  // Reads up to count bytes at offset; got is less than count at the end of the file.
  int32_t Read(int64_t offset, void* data, size_t count, size_t& got);
  // Writes count bytes at offset; a short write gives code 101.
  int32_t Write(int64_t offset, const void* data, size_t count);
  // Writes count bytes at offset within the first page through the shared mapping (made
  // at the first call); where the page cannot be mapped or is lost, the same as Write.
  int32_t WriteHead(int64_t offset, const void* data, size_t count);
  int32_t Size(int64_t& size) const { return file_.Size(size); }
  bool SameFileAs(const BufferedFile& other) const { return file_.SameFileAs(other.file_); }
  int32_t Truncate(int64_t size);

  // Forgets the buffered span: another writer changed the file.
  void DropBuffered() { valid_ = 0; }

  // Whether other opens may write the file too (its sharing lets them): changes that
  // several writers make go under the update lock, and buffered bytes may be stale.
  bool OthersMayWrite() const { return file_.OthersMayWrite(); }
  const platform::File& file() const { return file_; }
  // A different buffer size from now on (the buffered span is dropped).
  void SetCapacity(size_t capacity);

 private:
  // Copies written bytes into the buffered span where they overlap it.
  void UpdateBuffered(int64_t offset, const void* data, size_t count);

  platform::File file_;
  platform::FileHeadMapping head_;
  bool head_unmappable_ = false;  // mapping was tried and refused: WriteHead writes
  size_t capacity_;
  std::vector<uint8_t> buffer_;
  int64_t start_ = 0;
  size_t valid_ = 0;
};

}  // namespace morven
