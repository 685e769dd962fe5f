// libFuzzer target: the index reader on any index file. Opening, walking it both ways
// and searching either work or stop with the engine's damage code; never a crash, a
// hang or a walk longer than the index can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_ndx.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven;
  MemoryFile bytes(data, size);
  ClearDbError();
  auto index = NdxIndex::Open("FUZZ.NDX", bytes.path(), platform::Access::Read, 0);
  if (index == nullptr) return 0;
  // Each block holds fewer than 64 entries: a longer walk would be a cycle.
  const int64_t limit = (bytes.size() / kNdxBlockSize + 1) * 64;
  int64_t steps = 0;
  for (int32_t r = index->Move(NdxMove::First); r != 0 && !index->at_end() && !DbErrorSet();
       r = index->Move(NdxMove::Next))
    if (++steps > limit) std::abort();
  ClearDbError();
  steps = 0;
  for (int32_t r = index->Move(NdxMove::Last); r != 0 && !index->at_beginning() && !DbErrorSet();
       r = index->Move(NdxMove::Previous))
    if (++steps > limit) std::abort();
  ClearDbError();
  const std::string probe = index->numeric() ? "42" : "M";
  index->Search(probe);
  ClearDbError();
  if (index->current_record() > 0) index->PositionOnRecord(index->current_record(), std::nullopt);
  index->Close();
  return 0;
}
