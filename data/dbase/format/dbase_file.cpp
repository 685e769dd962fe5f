/*
 * Reads a file through one buffered span and writes straight through, keeping start_ and valid_ in
 * step with every write and truncation. Open, Close and SetCapacity empty the span. Read serves
 * hits, bypasses the buffer for requests larger than it, and otherwise refills from the requested
 * offset. Write and WriteHead patch the overlapping buffered bytes through UpdateBuffered.
 * WriteHead tries the head mapping once and falls back to Write for good when the mapping is
 * refused or lost.
 */
#include "data/dbase/format/dbase_file.h"

#include <algorithm>
#include <cstring>

#include "data/dbase/format/dbase_error.h"

namespace morven {

int32_t BufferedFile::Open(const std::string& host_path, platform::Access access, bool create, bool truncate,
                           uint8_t sharing) {
  valid_ = 0;
  head_.Unmap();
  head_unmappable_ = false;
  return file_.Open(host_path, access, create, truncate, sharing);
}

int32_t BufferedFile::Close() {
  valid_ = 0;
  head_.Unmap();
  head_unmappable_ = false;
  return file_.Close();
}

void BufferedFile::SetCapacity(size_t capacity) {
  capacity_ = capacity;
  valid_ = 0;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

int32_t BufferedFile::Read(int64_t offset, void* data, size_t count, size_t& got) {
  got = 0;
  if (offset < 0) return 131;
  // A hit needs the whole request inside start_ to start_ + valid_; a request that is only partly
  // buffered refills the span.
  if (offset >= start_ && static_cast<uint64_t>(offset - start_) + count <= valid_) {
    std::memcpy(data, buffer_.data() + (offset - start_), count);
    got = count;
    return 0;
  }
  if (count > capacity_) {
    // Larger than the buffer: straight from the file.
    if (int32_t code = file_.Seek(offset)) return code;
    return file_.Read(data, count, got);
  }
  buffer_.resize(capacity_);
  valid_ = 0;
  start_ = offset;
  if (int32_t code = file_.Seek(offset)) return code;
  // A failed refill leaves an empty span, so bytes of the old span are never served under the new
  // start_.
  if (int32_t code = file_.Read(buffer_.data(), capacity_, valid_)) {
    valid_ = 0;
    return code;
  }
  // Example: with capacity 4096 and 300 bytes left in the file, a 512-byte request sets valid_ to
  // 300 and got to 300.
  got = std::min(count, valid_);
  std::memcpy(data, buffer_.data(), got);
  return 0;
}

int32_t BufferedFile::Write(int64_t offset, const void* data, size_t count) {
  size_t put = 0;
  if (int32_t code = file_.WriteAt(offset, data, count, put)) return code;
  if (put < count) return kDbShortWrite;
  UpdateBuffered(offset, data, count);
  return 0;
}

int32_t BufferedFile::WriteHead(int64_t offset, const void* data, size_t count) {
  const bool inside = offset >= 0 && static_cast<uint64_t>(offset) + count <= platform::FileHeadMapping::Length();
  if (inside && !head_unmappable_) {
    if (!head_.IsMapped()) head_unmappable_ = !head_.Map(file_);
    if (head_.IsMapped()) {
      if (head_.Store(static_cast<size_t>(offset), data, count)) {
        UpdateBuffered(offset, data, count);
        return 0;
      }
      head_unmappable_ = true;  // the page was lost (the file cut below it): written from now on
    }
  }
  return Write(offset, data, count);
}

void BufferedFile::UpdateBuffered(int64_t offset, const void* data, size_t count) {
  int64_t from = std::max(offset, start_);
  // Example: with a span of 1024..1536, a 100-byte write at 1500 overlaps 1500..1536, so 36 bytes
  // from data + 0 go to buffer offset 476.
  int64_t to = std::min(offset + static_cast<int64_t>(count), start_ + static_cast<int64_t>(valid_));
  if (from < to)
    std::memcpy(buffer_.data() + (from - start_), static_cast<const uint8_t*>(data) + (from - offset),
                static_cast<size_t>(to - from));
}

int32_t BufferedFile::Truncate(int64_t size) {
  // Cut below the mapped page, a store into it would fault: the next WriteHead maps anew.
  if (size < static_cast<int64_t>(platform::FileHeadMapping::Length())) head_.Unmap();
  // Example: with a span at 1000 holding 4096 bytes, a cut to 3000 keeps 2000 bytes and a cut to
  // 500 keeps none.
  if (size < start_ + static_cast<int64_t>(valid_)) valid_ = size > start_ ? static_cast<size_t>(size - start_) : 0;
  return file_.Truncate(size);
}

}  // namespace morven
