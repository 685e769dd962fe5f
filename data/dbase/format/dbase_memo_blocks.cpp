/*
 * Reads, copies and places memos in a memo file of 512-byte blocks. ReadMemoText walks the blocks
 * from a start block and hands each one to a MemoLineBreaker, which carries the current line
 * across blocks. CopyMemo copies raw blocks and ends the copy itself. MemoAppendBlock and
 * WriteMemoHeader decide and record where new memos go. Failures in copying and in writing the
 * header go to DbError, while ReadMemoText returns its failure in MemoText.
 */
#include "data/dbase/format/dbase_memo_blocks.h"

#include <cstring>

#include "data/dbase/format/dbase_error.h"
#include "platform/le_bytes.h"

namespace morven {

void MemoLineBreaker::EndLine() {
  lines_.push_back(line_);
  line_.clear();
}

void MemoLineBreaker::Track(uint8_t c) {
  if (c == '\r') after_line_end_ = true;
  else if (c != '\n') after_line_end_ = false;
}

void MemoLineBreaker::Finish() {
  if (!line_.empty()) EndLine();
}

bool MemoLineBreaker::Feed(const uint8_t* bytes, size_t count, int32_t& end_position) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t c = bytes[i];
    if (c != kMemoEnd) Track(c);
    switch (c) {
      case '\n': break;
      // A CR ends a line even when it is empty, so blank memo lines survive; the LF after it is
      // dropped by the case above.
      case '\r': EndLine(); break;
      case kMemoEnd:
        // A memo that ends with CR LF has no further line: adding the empty one would
        // grow the memo by a blank line every time it is read and written back.
        if (!line_.empty() || !after_line_end_) EndLine();
        // Example: A, B, CR, LF, 0x1A give the line AB and end position 5; A, B, 0x1A give AB and
        // 3.
        end_position = static_cast<int32_t>(i + 1);
        return true;
      case kSoftBreak:
        if (!line_.empty() && line_.back() != ' ' && line_.back() != '-') line_ += ' ';
        break;
      default: line_ += static_cast<char>(c); break;
    }
    // Example with width 10: HELLO WORLD breaks after the blank into "HELLO " and WORLD; a line
    // with no blank or hyphen gives up its first 10 characters.
    if (static_cast<int32_t>(line_.size()) > wrap_) {
      size_t j = line_.find_last_of(" -");
      size_t cut = j == std::string::npos ? static_cast<size_t>(wrap_) : j + 1;
      lines_.push_back(line_.substr(0, cut));
      line_.erase(0, cut);
    }
  }
  return false;
}

MemoText ReadMemoText(BufferedFile& file, int64_t start, int32_t blocks, int32_t wrap_width) {
  MemoText text;
  MemoLineBreaker breaker(wrap_width);
  uint8_t block[kMemoBlockSize];
  for (int64_t b = start; b < blocks && !text.ended; ++b) {
    // One block adds at most 512 lines, so the list never grows far past its bound.
    if (text.blocks_read == kMaxMemoBlocks || breaker.lines().size() > static_cast<size_t>(kMaxMemoLines)) {
      text.cut = true;
      break;
    }
    size_t got = 0;
    if (int32_t code = file.Read(b * kMemoBlockSize, block, sizeof block, got)) {
      text.io_code = code;
      break;
    }
    ++text.blocks_read;
    text.ended = breaker.Feed(block, got, text.end_position);
    // A short block is the end of the file, so nothing past it can hold the memo.
    if (got < sizeof block) break;
  }
  // A memo without a 0x1A keeps its begun line; when there is one, Feed has already ended that
  // line.
  if (!text.ended) breaker.Finish();
  text.lines = std::move(breaker.lines());
  return text;
}

int64_t MemoBlockNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) return -1;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Examples: "       123" gives 123, "  12 3" and "-5" give -1, and an empty or all-blank text
  // gives 0.
  if (i != text.size()) return -1;
  return digits == 0 ? 0 : value;
}

std::string MemoBlockText(int32_t block) {
  std::string digits = std::to_string(block);
  // Example: 7 gives nine blanks and then 7; texts of ten or more characters are returned
  // unpadded.
  return digits.size() >= 10 ? digits : std::string(10 - digits.size(), ' ') + digits;
}

int32_t MemoFileBlocks(const BufferedFile& file) {
  int64_t size = 0;
  if (file.Size(size) != 0) return 0;
  const int64_t blocks = (size + kMemoBlockSize - 1) / kMemoBlockSize;
  return blocks > INT32_MAX ? INT32_MAX : static_cast<int32_t>(blocks);
}

bool WriteMemoHeader(BufferedFile& file, std::string_view name, int32_t next_free) {
  uint8_t header[kMemoBlockSize] = {};
  platform::WriteLe32(header, static_cast<uint32_t>(next_free));
  if (int32_t code = file.Write(0, header, sizeof header)) {
    SetDbIoError(code, name, "Write");
    return false;
  }
  return true;
}

int32_t MemoAppendBlock(BufferedFile& file) {
  const int32_t blocks = MemoFileBlocks(file);
  int64_t size = 0;
  uint8_t header[4] = {};
  size_t got = 0;
  if (blocks >= 1 && file.Size(size) == 0 && file.Read(0, header, sizeof header, got) == 0 && got == sizeof header) {
    const int64_t next_free = platform::ReadLe32(header, 0);
    int64_t whole = size / kMemoBlockSize;
    uint8_t last = 0;
    // Example: a new file of 513 bytes has blocks 2, next free 1 and whole 1; dropping its
    // trailing 0x1A leaves 512 bytes, so block 1 is returned.
    if (size % kMemoBlockSize == 1 && file.Read(size - 1, &last, 1, got) == 0 && got == 1 && last == kMemoEnd)
      size -= 1;  // a new file's lone 0x1A
    if (size % kMemoBlockSize == 0 && next_free >= 1 && next_free == whole) return static_cast<int32_t>(next_free);
  }
  // A header that disagrees, e.g. next free 5 in a 1536-byte file, gives the block count 3; an
  // empty file gives 1.
  return blocks < 1 ? 1 : blocks;
}

void SetBadMemoBlock(std::string_view memo_name, int64_t block) {
  std::string text = std::string(memo_name) + ": Block " + std::to_string(block);
  SetDbError(kDbBadMemoBlock, text);
}

bool CopyMemo(BufferedFile& from, std::string_view from_name, int32_t block, BufferedFile& to, std::string_view to_name,
              int32_t& new_block) {
  const int32_t blocks = MemoFileBlocks(from);
  if (block < 1 || block >= blocks) {
    SetBadMemoBlock(from_name, block);
    return false;
  }
  // The copy starts past the target's end, with a begun last block counted as whole; the target's
  // header is not updated here.
  new_block = MemoFileBlocks(to);
  uint8_t data[kMemoBlockSize];
  bool ended = false;
  int32_t out = new_block;
  // One block is kept for the end marker of a memo that has none.
  for (int32_t b = block; b < blocks && !ended && out - new_block < kMaxMemoBlocks - 1; ++b, ++out) {
    size_t got = 0;
    if (int32_t code = from.Read(static_cast<int64_t>(b) * kMemoBlockSize, data, sizeof data, got)) {
      SetDbIoError(code, from_name, "Read");
      return false;
    }
    // Zeroing past got turns a short last source block into a full, zero-filled block in the
    // target.
    std::memset(data + got, 0, sizeof data - got);
    void* end = std::memchr(data, kMemoEnd, got);
    if (end != nullptr) {
      size_t at = static_cast<size_t>(static_cast<uint8_t*>(end) - data);
      // Bytes after the 0x1A are cleared before MarkMemoEnd, so nothing of the source block beyond
      // the memo is carried over.
      std::memset(data + at, 0, sizeof data - at);
      MarkMemoEnd(reinterpret_cast<char*>(data), at, sizeof data);
      ended = true;
    }
    if (int32_t code = to.Write(static_cast<int64_t>(out) * kMemoBlockSize, data, sizeof data)) {
      SetDbIoError(code, to_name, "Write");
      return false;
    }
  }
  if (!ended) {
    std::memset(data, 0, sizeof data);
    MarkMemoEnd(reinterpret_cast<char*>(data), 0, sizeof data);
    if (int32_t code = to.Write(static_cast<int64_t>(out) * kMemoBlockSize, data, sizeof data)) {
      SetDbIoError(code, to_name, "Write");
      return false;
    }
  }
  return true;
}

}  // namespace morven
