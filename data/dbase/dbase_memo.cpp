#include "data/dbase/dbase_memo.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/dbase/dbase_fields.h"
#include "data/dbase/format/dbase_error.h"

namespace morven {

namespace {

// Looks the field up as the field read does (no code-page conversion); -1 when absent.
int LookUpMemoField(DbTable& t, std::string_view field_name) {
  int index = FindField(t, field_name);
  if (index < 0) {
    ForgetField(t);
    SetDbError(kDbReadFieldName, field_name);
    return -1;
  }
  SelectField(t, index);
  return index;
}

// Where other runtimes may add memos to the file too, a memo goes to its end under the
// memo file's update lock, with the header read afresh: no two memos get the same
// blocks. A runtime that denies others writing keeps its buffered header.
class MemoEndLock {
 public:
  explicit MemoEndLock(DbTable& t) {
    BufferedFile& memo = t.file->memo;
    if (!memo.OthersMayWrite()) return;
    lock_.emplace(memo.file(), true);
    if (int32_t code = lock_->code()) SetDbIoError(code, t.memo_name.View(), "Write");
    memo.DropBuffered();
  }
  bool held() const { return !lock_ || lock_->code() == 0; }

 private:
  std::optional<platform::UpdateLock> lock_;
};

}  // namespace

int32_t ReadMemoField(DbTable& t, std::string_view field_name, std::vector<std::string>& lines) {
  int index = LookUpMemoField(t, field_name);
  if (index < 0 || t.file->fields[static_cast<size_t>(index)].type != 'M') return -1;
  int64_t start = MemoBlockNumber(FieldBytes(t, index));
  lines.clear();
  if (start == 0) return t.memo.result;
  int32_t blocks = MemoFileBlocks(t.file->memo);
  if (start < 1 || start >= blocks) {
    SetBadMemoBlock(t.memo_name.View(), start);
    return t.memo.result;
  }
  MemoText memo = ReadMemoText(t.file->memo, start, blocks, t.memo.wrap_width);
  if (memo.io_code != 0) SetDbIoError(memo.io_code, t.memo_name.View(), "Read");
  // A memo has at most kMaxMemoLines lines (short lines can make more within the byte
  // bound). Writing the cut memo back would lose its end: say so.
  const bool too_many = memo.lines.size() > static_cast<size_t>(kMaxMemoLines);
  if (too_many) memo.lines.resize(static_cast<size_t>(kMaxMemoLines));
  if (memo.cut || too_many) SetDbError(kDbMemoTooLong, t.memo_name.View());
  lines = std::move(memo.lines);
  const int32_t read = memo.blocks_read;
  t.memo.start_block = static_cast<int32_t>(start);
  t.memo.block_count = static_cast<int16_t>(read > INT16_MAX ? INT16_MAX : read);
  t.memo.record = t.record.number;
  t.memo.result = read + (memo.ended ? memo.end_position : 0);
  return t.memo.result;
}

int32_t WriteMemoField(DbTable& t, std::string_view field_name, const std::vector<std::string>& lines) {
  int index = LookUpMemoField(t, field_name);
  if (index < 0 || t.file->fields[static_cast<size_t>(index)].type != 'M') return 0;
  int64_t current = MemoBlockNumber(FieldBytes(t, index));
  std::string text;
  for (const std::string& line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  const int32_t needed = static_cast<int32_t>(text.size() / kMemoBlockSize + 1);
  const size_t end = text.size();
  text.resize(static_cast<size_t>(needed) * kMemoBlockSize, '\0');
  MarkMemoEnd(text.data(), end, text.size());

  // In place only over the memo this record's own read found: a block number from
  // anywhere else may belong to another record.
  const bool own =
      current >= 1 && current == t.memo.start_block && t.memo.record == t.record.number && t.memo.record != 0;
  const bool in_place = own && t.memo.block_count >= needed;
  std::optional<MemoEndLock> end_lock;
  if (!in_place && !end_lock.emplace(t).held()) return 0;
  const int32_t start = in_place ? static_cast<int32_t>(current) : MemoAppendBlock(t.file->memo);
  if (int32_t code = t.file->memo.Write(static_cast<int64_t>(start) * kMemoBlockSize, text.data(), text.size())) {
    SetDbIoError(code, t.memo_name.View(), "Write");
    return 0;
  }
  if (!WriteMemoHeader(t.file->memo, t.memo_name.View(), MemoFileBlocks(t.file->memo))) return 0;
  PutFieldBytes(t, index, MemoBlockText(start));
  if (!in_place) t.memo.unowned.push_back(start);
  t.memo.start_block = start;
  t.memo.block_count = static_cast<int16_t>(needed);
  t.memo.record = t.record.number;
  return 1;
}

bool CopyBufferMemos(DbTable& t) {
  if (!t.file->has_memo || !t.file->memo.IsOpen()) return true;
  for (size_t i = 0; i < t.file->fields.size(); ++i) {
    if (t.file->fields[i].type != 'M') continue;
    const int index = static_cast<int>(i);
    const int64_t block = MemoBlockNumber(FieldBytes(t, index));
    if (block <= 0 || std::find(t.memo.unowned.begin(), t.memo.unowned.end(), block) != t.memo.unowned.end()) continue;
    int32_t copy = 0;
    MemoEndLock end_lock(t);
    if (!end_lock.held()) return false;
    if (!CopyMemo(t.file->memo, t.memo_name.View(), static_cast<int32_t>(block), t.file->memo, t.memo_name.View(),
                  copy))
      return false;
    if (!WriteMemoHeader(t.file->memo, t.memo_name.View(), MemoFileBlocks(t.file->memo))) return false;
    PutFieldBytes(t, index, MemoBlockText(copy));
  }
  return true;
}

}  // namespace morven
