#pragma once
// Memo files (.DBT): blocks of 512 bytes. Block 0 is the header: bytes 0..3 hold the
// next free block number, the rest is zero. A memo fills consecutive blocks from the
// block number its memo field holds as text: lines ended by CR LF, then one 0x1A; the
// rest of its last block is zero. A new memo file is the header (next free block 1)
// and one 0x1A byte. The runtime writes a second 0x1A in place of the first zero after
// the first, as dBase III does: readers that look for the doubled mark (python3-dbf)
// then find the memo's end; readers that stop at the first are not affected.
//
// Everything read from a memo file is untrusted: a memo is read (and copied) no
// further than the longest memo the StringList can hold, kMaxMemoBlocks blocks, and a
// next free block beyond the end of the file is taken as the end of the file. So a
// damaged header or a memo without its 0x1A costs at most a few megabytes of work.
// These readers use no interpreter state, so they can be driven on their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/dbase/format/dbase_file.h"

namespace morven {

constexpr int32_t kMemoBlockSize = 512;
constexpr uint8_t kMemoEnd = 0x1A;

// Marks the end of a memo at `at` of its last block (`block_end` bytes long): the 0x1A,
// and a second one when a zero follows it in the block.
inline void MarkMemoEnd(char* block, size_t at, size_t block_end) {
  block[at] = static_cast<char>(kMemoEnd);
  if (at + 1 < block_end) block[at + 1] = static_cast<char>(kMemoEnd);
}
constexpr uint8_t kSoftBreak = 0x8D;
// The StringList's lines (32768 of up to 255 bytes, each with CR LF) and the 0x1A.
constexpr int32_t kMaxMemoLines = 32768;
constexpr int64_t kMaxMemoBytes = int64_t{kMaxMemoLines} * (255 + 2) + 1;
constexpr int32_t kMaxMemoBlocks = static_cast<int32_t>((kMaxMemoBytes + kMemoBlockSize - 1) / kMemoBlockSize);

// Turns memo bytes into lines: LF is dropped, CR ends a line, 0x1A ends the line (when
// one was begun after the last CR or the memo's start) and the memo, a soft line break
// (0x8D) becomes one blank unless the line is empty or ends in a blank or "-". A line
// longer than the wrap width is broken after its last blank or "-" (or after wrap
// width characters when it has none).
class MemoLineBreaker {
 public:
  explicit MemoLineBreaker(int32_t wrap_width) : wrap_(wrap_width < 1 ? 1 : wrap_width) {}
  // Takes one block's bytes; true when the memo's 0x1A was among them. end_position is
  // then its 1-based position in the block.
  bool Feed(const uint8_t* bytes, size_t count, int32_t& end_position);
  // The line begun but not ended (a memo without 0x1A at the end of the file).
  void Finish();
  std::vector<std::string>& lines() { return lines_; }

 private:
  void EndLine();
  void Track(uint8_t c);
  int32_t wrap_;
  // The last byte ended a line (CR, and LF after it); the memo's start counts as one,
  // so that a memo of only 0x1A has no line.
  bool after_line_end_ = true;
  std::string line_;
  std::vector<std::string> lines_;
};

// One memo as read from its start block.
struct MemoText {
  std::vector<std::string> lines;
  int32_t blocks_read = 0;
  int32_t end_position = 0;  // of the 0x1A in the last block read, from 1; 0 without
  bool ended = false;        // the 0x1A was found
  bool cut = false;          // reading stopped at the bound (or at kMaxMemoLines lines)
  int32_t io_code = 0;       // a read failure
};

// Reads the memo starting at block `start` (1 <= start < blocks) of a file of
// `blocks` blocks.
MemoText ReadMemoText(BufferedFile& file, int64_t start, int32_t blocks, int32_t wrap_width);

// Copies the memo starting at `block` of one memo file to the end of another (used by
// packing): its blocks up to the one holding the 0x1A, at most kMaxMemoBlocks; a copy
// that ends without one (a damaged memo) gets a block holding only 0x1A. new_block:
// where it starts there. False on an I/O failure or a block outside the source
// (DbError says which).
bool CopyMemo(BufferedFile& from, std::string_view from_name, int32_t block, BufferedFile& to, std::string_view to_name,
              int32_t& new_block);

// Writes a memo file header with the given next free block.
bool WriteMemoHeader(BufferedFile& file, std::string_view name, int32_t next_free);
// The file's size in whole or begun blocks.
int32_t MemoFileBlocks(const BufferedFile& file);
// Where a new memo goes: the header's next free block when the header agrees with the
// file — the block is the file's length in whole blocks, a new file's lone 0x1A after
// the header not counting, so the first memo of a new file takes block 1 — otherwise
// the end of the file (never inside the header): a lagging header would let the new
// memo overwrite others, and one beyond the end (a damaged header) would leave a gap
// of any size.
int32_t MemoAppendBlock(BufferedFile& file);

// The block number a memo field's text holds: blanks, then digits; -1 when the text is
// not such a number (an empty text is 0).
int64_t MemoBlockNumber(std::string_view text);
// The text a memo field holds for a block number: the digits right-aligned in ten
// characters, as MemoBlockNumber reads them back.
std::string MemoBlockText(int32_t block);

// Records a memo block number outside the memo file in DbError.
void SetBadMemoBlock(std::string_view memo_name, int64_t block);

}  // namespace morven
