// libFuzzer target: the memo reader and the pack's memo copy on any memo file. Reading
// any block stays within the bound of a memo (so a damaged file costs bounded work),
// and a copied memo is a memo: it ends with 0x1A, and one that had its 0x1A reads
// back as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_memo_blocks.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven;
  MemoryFile source_bytes(data, size);
  BufferedFile source(2048);
  if (source.Open(source_bytes.path(), platform::Access::Read, false, false, 0) != 0) std::abort();
  const int32_t blocks = MemoFileBlocks(source);
  for (int32_t start = 1; start < blocks && start <= 16; ++start) {
    ClearDbError();
    MemoText memo = ReadMemoText(source, start, blocks, 80);
    if (memo.blocks_read > kMaxMemoBlocks || memo.lines.size() > static_cast<size_t>(kMaxMemoLines) + 1024)
      std::abort();
    MemoryFile copy_bytes(nullptr, 0);
    BufferedFile copy(2048);
    if (copy.Open(copy_bytes.path(), platform::Access::ReadWrite, false, false, 0) != 0) std::abort();
    if (!WriteMemoHeader(copy, "COPY", 1)) std::abort();
    int32_t at = 0;
    if (!CopyMemo(source, "SOURCE", start, copy, "COPY", at) || at != 1) std::abort();
    if (MemoFileBlocks(copy) - 1 > kMaxMemoBlocks) std::abort();
    MemoText again = ReadMemoText(copy, at, MemoFileBlocks(copy), 80);
    if (!again.ended) std::abort();
    if (memo.ended && again.lines != memo.lines) std::abort();
  }
  return 0;
}
