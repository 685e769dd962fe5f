/*
 * Keeps an NDX B-tree index file: it opens or creates the file, reads nodes through a small
 * least-recently-used block cache, walks and searches entries, and inserts or removes keys with
 * block splits. A path_ of levels from root to leaf marks the current entry; searches and moves
 * rebuild it, and Insert and RemoveAt edit the nodes it names. Objects on one file share a change
 * counter: Publish bumps it after a change, and CatchUp makes the others drop their cache and find
 * their record again. When other runtimes may write the file, each public operation runs inside a
 * FileScope that locks, reloads and writes through.
 */
#include "data/dbase/format/dbase_ndx.h"

#include <algorithm>
#include <cstring>

#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_ndx_key.h"
#include "platform/le_bytes.h"

namespace morven {

// Starts in full-key mode; ReadHeader sets it back to true whenever a header is read.
bool NdxFullKeyMode = true;

namespace {

// Restores the shared search mode when an operation that needs full keys ends.
class FullKeyScope {
 public:
  // Forces full-key mode for the scope's lifetime and puts the earlier mode back on destruction,
  // even on an early return.
  FullKeyScope() : saved_(NdxFullKeyMode) { NdxFullKeyMode = true; }
  ~FullKeyScope() { NdxFullKeyMode = saved_; }

 private:
  bool saved_;
};

}  // namespace

// Key plus 8 bytes of child and record, rounded up to 4: key length 10 gives (10 + 11) / 4 * 4 =
// 20, and the numeric length 8 gives 16.
int32_t NdxEntrySize(int32_t key_length) { return (key_length + 8 + 3) / 4 * 4; }
// The 504 bytes a block offers entries: 504 / 20 = 25 entries for key length 10; 244 still gives 2
// and 245 only 1.
int32_t NdxMaxEntries(int32_t key_length) { return 504 / NdxEntrySize(key_length); }

// ---- opening, creating, closing ----

namespace {

// Every open index, so that objects on the same file find each other.
std::vector<NdxIndex*>& OpenIndexes() {
  // A function-local static, so the registry exists before any index is constructed.
  static std::vector<NdxIndex*> indexes;
  return indexes;
}

}  // namespace

// Each object registers itself so that JoinSharers can find the others on the same file; the
// destructor removes it again.
NdxIndex::NdxIndex() : file_(kNdxFileBuffer) { OpenIndexes().push_back(this); }

NdxIndex::~NdxIndex() {
  std::vector<NdxIndex*>& indexes = OpenIndexes();
  indexes.erase(std::remove(indexes.begin(), indexes.end(), this), indexes.end());
}

// Afterwards every object on this file holds the same changes_ counter, and this one starts with
// seen_ equal to it, so its own first CatchUp does nothing.
void NdxIndex::JoinSharers(bool file_rewritten) {
  for (NdxIndex* other : OpenIndexes()) {
    if (other == this || !other->file_.SameFileAs(file_)) continue;
    if (file_rewritten) {
      other->DropCache();
      // Dropping without writing is required here: the cached blocks belong to the file as it was
      // before the rewrite, and the bump makes that object reload on its next CatchUp.
      ++*other->changes_;
    } else {
      // Writes back what that object holds, so this object's reads see its changes.
      other->Flush();
    }
    changes_ = other->changes_;
    seen_ = *changes_;
  }
}

// Dirty slots are discarded, not written; callers that need their changes must Flush first.
void NdxIndex::DropCache() {
  for (CacheSlot& slot : cache_) {
    slot.block = -1;
    slot.dirty = false;
  }
  file_.DropBuffered();
}

// Setting seen_ before Reload matters: Reload calls PositionOnRecord, whose own CatchUp then
// returns at once instead of recursing.
void NdxIndex::CatchUp() {
  if (*changes_ == seen_) return;
  seen_ = *changes_;
  Reload();
}

// Saves the position state because ReadHeader calls ResetPosition, then restores it by searching
// again.
void NdxIndex::Reload() {
  DropCache();
  const int32_t record = current_record_;
  const std::string key = current_key_;
  const bool placed = depth_ > 0;
  // The walk goes on from where it stands: its bound on the entries a walk may pass
  // (the guard against a damaged tree's cycles) must not start again with every step.
  const int64_t walked = walked_;
  // The whole header: another slot's MAKEINDEX may have made the file anew, with
  // another key. Reading it must not change the search mode of the operation under way.
  const bool full_key_mode = NdxFullKeyMode;
  // ReadHeader forces full-key mode; the saved mode is put back whether or not the header is
  // sound.
  const bool sound = ReadHeader();
  NdxFullKeyMode = full_key_mode;
  if (!sound) return;
  // With a current record, its saved key serves as the hint, so the record is first looked for
  // among entries with that key.
  if (record != 0) {
    PositionOnRecord(record, key);
  } else if (placed && !search_key_.empty()) {
    // A search that found nothing left the position at the first higher entry.
    int32_t found = 0;
    SearchKey(search_key_, false, found);
  }
  // Restored last, since PositionOnRecord and SearchKey reset or advance the walk count.
  walked_ = walked;
}

NdxIndex::FileScope::FileScope(NdxIndex& index, bool change) : index_(index), change_(change) {
  // Only the outermost scope on a shared file locks; nested operations, and every operation on an
  // unshared file, only count depth or do nothing.
  outer_ = index.shared_ && index.scope_depth_++ == 0;
  if (!outer_) return;
  if (int32_t code = index.file_.file().LockForUpdate(change)) {
    SetDbIoError(code, index.file_name_, change ? "Write" : "Read");
    return;
  }
  locked_ = true;
  // Flush before Reload, because Reload drops the cache and would lose dirty blocks.
  index.Flush();  // what an index build left cached
  // Reloads unconditionally: another runtime may have changed the file without touching the
  // in-process counter.
  index.Reload();
}

// The depth count drops for each shared scope, even when the lock was not had, so it stays
// balanced with the constructor.
NdxIndex::FileScope::~FileScope() {
  if (!index_.shared_) return;
  --index_.scope_depth_;
  if (!outer_) return;
  if (!locked_) return;
  // A change is written through before the lock is released, so another runtime locking next reads
  // it from the file.
  if (change_) index_.Flush();
  index_.file_.file().UnlockForUpdate();
}

void NdxIndex::Publish() {
  // A count of 1 means no other object on this file holds the counter, so there is nobody to tell.
  if (changes_.use_count() == 1) return;
  Flush();
  // This object takes the new count as seen, so only the others reload.
  seen_ = ++*changes_;
}

std::unique_ptr<NdxIndex> NdxIndex::Open(std::string_view file_name, const std::string& host_path,
                                         platform::Access access, uint8_t sharing) {
  std::unique_ptr<NdxIndex> index(new NdxIndex());
  index->file_name_.assign(file_name);
  if (int32_t code = index->file_.Open(host_path, access, false, false, sharing)) {
    SetDbIoError(code, file_name, "Reset");
    return nullptr;
  }
  // Joins before reading the header, so that blocks other objects still hold dirty are in the file
  // first.
  index->JoinSharers(false);
  index->shared_ = index->file_.OthersMayWrite();
  if (!index->ReadHeader()) {
    index->file_.Close();
    return nullptr;
  }
  // The cache order must be a permutation of the slot indexes before the first Load: ToFront
  // searches it for a slot and Victim takes its last entry.
  for (size_t i = 0; i < index->order_.size(); ++i) index->order_[i] = static_cast<uint8_t>(i);
  return index;
}

std::unique_ptr<NdxIndex> NdxIndex::Create(std::string_view file_name, const std::string& host_path,
                                           std::string_view expression, bool numeric, int32_t key_length,
                                           uint8_t sharing) {
  std::unique_ptr<NdxIndex> index(new NdxIndex());
  index->file_name_.assign(file_name);
  if (int32_t code = index->file_.Open(host_path, platform::Access::ReadWrite, true, true, sharing)) {
    SetDbIoError(code, file_name, "Rewrite");
    return nullptr;
  }
  uint8_t* h = index->header_;
  // Root 1 and next free 2: block 1 is the only node, an empty leaf, and the bytes of header_ not
  // written here stay zero.
  platform::WriteLe32(h + 0, 1);
  platform::WriteLe32(h + 4, 2);
  platform::WriteLe16(h + 12, static_cast<uint16_t>(key_length));
  platform::WriteLe16(h + 14, static_cast<uint16_t>(NdxMaxEntries(key_length)));
  platform::WriteLe16(h + 16, numeric ? 1 : 0);
  platform::WriteLe16(h + 18, static_cast<uint16_t>(NdxEntrySize(key_length)));
  // Expressions longer than kNdxMaxExpression are cut off; the rest of the block stays zero, which
  // ends the text.
  std::memcpy(h + 24, expression.data(), expression.size() < kNdxMaxExpression ? expression.size() : kNdxMaxExpression);
  uint8_t empty_leaf[kNdxBlockSize] = {};
  if (int32_t code = index->file_.Write(0, h, kNdxBlockSize)) {
    SetDbIoError(code, file_name, "Write");
    return nullptr;
  }
  if (int32_t code = index->file_.Write(kNdxBlockSize, empty_leaf, kNdxBlockSize)) {
    SetDbIoError(code, file_name, "Write");
    return nullptr;
  }
  // The file was just rewritten, so other objects on it drop their cached blocks instead of
  // writing them back.
  index->JoinSharers(true);
  index->shared_ = index->file_.OthersMayWrite();
  // Reading the header back checks the given key length like any file's: an unusable length yields
  // nullptr.
  if (!index->ReadHeader()) return nullptr;
  for (size_t i = 0; i < index->order_.size(); ++i) index->order_[i] = static_cast<uint8_t>(i);
  return index;
}

// Structural damage: records kDbBadIndex with the file name and marks the current operation
// failed.
void NdxIndex::Corrupt(std::string_view what) {
  failed_ = true;
  std::string text = file_name_ + ": " + std::string(what);
  SetDbError(kDbBadIndex, text);
}

// Reads block 0 and rejects any header whose sizes or block numbers could lead later reads outside
// blocks or the file.
bool NdxIndex::ReadHeader() {
  size_t got = 0;
  if (int32_t code = file_.Read(0, header_, kNdxBlockSize, got)) {
    SetDbIoError(code, file_name_, "Read");
    return false;
  }
  if (got < static_cast<size_t>(kNdxBlockSize)) {
    Corrupt("Kopf unvollst\xE4ndig");
    return false;
  }
  root_ = static_cast<int32_t>(platform::ReadLe32(header_));
  next_free_ = static_cast<int32_t>(platform::ReadLe32(header_ + 4));
  key_length_ = platform::ReadLe16(header_ + 12);
  max_entries_ = platform::ReadLe16(header_ + 14);
  uint16_t key_type = platform::ReadLe16(header_ + 16);
  entry_size_ = platform::ReadLe16(header_ + 18);
  numeric_ = key_type == 1;
  int64_t size = 0;
  file_.Size(size);
  // Block count rounded up: a file of 1100 bytes counts as 3 blocks.
  int64_t blocks = (size + kNdxBlockSize - 1) / kNdxBlockSize;
  // The sizes must describe entries that fit a block at least twice, and the tree must
  // lie inside the file.
  if (key_length_ < 1 || key_length_ > kNdxMaxKeyLength || key_type > 1 ||
      (numeric_ && key_length_ != static_cast<int32_t>(kNumericKeyLength)) || entry_size_ < key_length_ + 8 ||
      max_entries_ < 2 || static_cast<int64_t>(max_entries_) * entry_size_ > 504) {
    Corrupt(
        "Schl\xFCsselgr\xF6\xDF"
        "e");
    return false;
  }
  // next_free_ is at least 2 (header plus one node) and at most the file's blocks, and the root
  // lies among the blocks in use.
  if (next_free_ < 2 || next_free_ > blocks || root_ < 1 || root_ >= next_free_) {
    Corrupt("Blockzahl");
    return false;
  }
  // The expression is read up to its zero byte but never beyond 127 bytes, then trimmed of spaces
  // and control bytes at both ends.
  size_t end = 24;
  while (end < static_cast<size_t>(kNdxBlockSize) && header_[end] != 0 && end < 24 + 127) ++end;
  std::string_view text(reinterpret_cast<const char*>(header_ + 24), end - 24);
  while (!text.empty() && static_cast<uint8_t>(text.front()) < 0x21) text.remove_prefix(1);
  while (!text.empty() && static_cast<uint8_t>(text.back()) < 0x21) text.remove_suffix(1);
  expression_.assign(text);
  ResetPosition();
  NdxFullKeyMode = true;
  return true;
}

bool NdxIndex::WriteHeader() {
  platform::WriteLe32(header_, static_cast<uint32_t>(root_));
  platform::WriteLe32(header_ + 4, static_cast<uint32_t>(next_free_));
  if (file_.Write(0, header_, kNdxBlockSize) != 0) {
    Fail("Ndx_Put");
    return false;
  }
  return true;
}

// An I/O failure, as opposed to Corrupt's damaged structure: records kDbShortRead with the
// operation's name.
void NdxIndex::Fail(const char* what) {
  failed_ = true;
  SetDbError(kDbShortRead, what);
}

// Writes back dirty slots before emptying them; a failed write is recorded by WriteBack but does
// not stop the close.
void NdxIndex::Close() {
  for (CacheSlot& slot : cache_) {
    if (slot.block >= 0 && slot.dirty) WriteBack(slot, "Ndx_Get/Put");
    slot.block = -1;
  }
  if (file_.IsOpen()) file_.Close();
  ResetPosition();
}

bool NdxIndex::Flush() {
  bool written = true;
  // WriteBack is evaluated before &&, so every dirty slot is tried even after an earlier failure;
  // the result is false if any failed.
  for (CacheSlot& slot : cache_)
    if (slot.block >= 0 && slot.dirty) written = WriteBack(slot, "Ndx_Put") && written;
  return written;
}

// ---- the block cache ----

bool NdxIndex::ValidBlock(int32_t block) {
  // Block 0 is the header and never a node; block numbers at or above next_free_ are not in use.
  if (block >= 1 && block < next_free_) return true;
  Corrupt("Block " + std::to_string(block));
  return false;
}

void NdxIndex::ToFront(size_t slot_index) {
  // Moves slot_index to the front of order_, shifting the ones before it back by one; the slot
  // must be present in order_.
  size_t at = 0;
  while (order_[at] != slot_index) ++at;
  for (; at > 0; --at) order_[at] = order_[at - 1];
  order_[0] = static_cast<uint8_t>(slot_index);
}

bool NdxIndex::WriteBack(CacheSlot& slot, const char* failure) {
  // The slot is marked clean before writing.
  slot.dirty = false;
  if (file_.Write(static_cast<int64_t>(slot.block) * kNdxBlockSize, slot.data, kNdxBlockSize) != 0) {
    Fail(failure);
    return false;
  }
  return true;
}

// The least recently used slot, written back if dirty and left empty for reuse.
NdxIndex::CacheSlot& NdxIndex::Victim() {
  CacheSlot& slot = cache_[order_[kNdxCacheSlots - 1]];
  if (slot.block >= 0 && slot.dirty) WriteBack(slot, "Ndx_Put");
  slot.block = -1;
  return slot;
}

// A cache hit returns a copy of the slot; a miss reads the block into the victim slot. Either way
// the node is checked before use.
bool NdxIndex::Load(int32_t block, Node& node) {
  if (!ValidBlock(block)) return false;
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i].block == block) {
      ToFront(i);
      std::memcpy(node.bytes, cache_[i].data, kNdxBlockSize);
      return CheckNode(block, node);
    }
  }
  CacheSlot& slot = Victim();
  size_t got = 0;
  int32_t code = file_.Read(static_cast<int64_t>(block) * kNdxBlockSize, slot.data, kNdxBlockSize, got);
  // A short read is a failure too; the victim slot then stays empty.
  if (code != 0 || got < static_cast<size_t>(kNdxBlockSize)) {
    Fail("Ndx_Get");
    return false;
  }
  slot.block = block;
  slot.dirty = false;
  ToFront(static_cast<size_t>(&slot - cache_.data()));
  std::memcpy(node.bytes, slot.data, kNdxBlockSize);
  return CheckNode(block, node);
}

// A cached block is only updated and marked dirty, to be written by Flush, Close or eviction.
bool NdxIndex::Store(int32_t block, const Node& node) {
  if (!ValidBlock(block)) return false;
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i].block == block) {
      std::memcpy(cache_[i].data, node.bytes, kNdxBlockSize);
      cache_[i].dirty = true;
      ToFront(i);
      return true;
    }
  }
  // An uncached block is written through at once and cached clean.
  CacheSlot& slot = Victim();
  std::memcpy(slot.data, node.bytes, kNdxBlockSize);
  slot.block = block;
  slot.dirty = false;
  ToFront(static_cast<size_t>(&slot - cache_.data()));
  if (file_.Write(static_cast<int64_t>(block) * kNdxBlockSize, slot.data, kNdxBlockSize) != 0) {
    Fail("Ndx_Put/New");
    return false;
  }
  return true;
}

// ---- nodes ----

int32_t NdxIndex::Keys(const Node& n) const { return static_cast<int32_t>(platform::ReadLe32(n.bytes)); }
void NdxIndex::SetKeys(Node& n, int32_t keys) const { platform::WriteLe32(n.bytes, static_cast<uint32_t>(keys)); }
int32_t NdxIndex::Child(const Node& n, int32_t i) const {
  return static_cast<int32_t>(platform::ReadLe32(Entry(n, i)));
}
int32_t NdxIndex::Record(const Node& n, int32_t i) const {
  return static_cast<int32_t>(platform::ReadLe32(Entry(n, i) + 4));
}

bool NdxIndex::CheckNode(int32_t block, const Node& n) {
  int32_t keys = Keys(n);
  int64_t entries = IsLeaf(n) ? keys : static_cast<int64_t>(keys) + 1;
  // Entries must fit after the 4-byte count: with entry size 20, at most 25 entries, so 24 keys in
  // an interior block.
  if (keys < 0 || 4 + entries * entry_size_ > kNdxBlockSize) {
    Corrupt("Block " + std::to_string(block));
    return false;
  }
  return true;
}

// ---- positions and moves ----

void NdxIndex::ResetPosition() {
  depth_ = 0;
  walked_ = 0;
  current_record_ = 0;
  current_key_.clear();
}

// No walk through a sound index visits more entries than its blocks can hold. The
// capacity of a block counts, not the header's maximum: nodes are checked against the
// block only, and an index another program wrote may fill them further.
int64_t NdxIndex::WalkLimit() const {
  // Blocks in use times the entries a block can hold plus one: with 2 blocks and entry size 20, 2
  // * (508 / 20 + 1) + 2 = 54.
  return static_cast<int64_t>(next_free_) * ((kNdxBlockSize - 4) / entry_size_ + 1) + 2;
}

// A walk placed somewhere (first, last, a search) never gets further from that place
// than the index holds entries. A damaged tree whose branches share blocks would lead
// on and on, through the same entries again (exponentially often when several levels
// share), so stepping past that distance is damage.
bool NdxIndex::CountStep(bool forward) {
  // Net distance from the place where the walk started: forward steps count up, backward steps
  // down, and either sign may reach the limit.
  walked_ += forward ? 1 : -1;
  if (walked_ <= WalkLimit() && -walked_ <= WalkLimit()) return true;
  Corrupt("Zyklus");
  return false;
}

// Follows the first or last entry of each block down from block at level, recording each level in
// path_.
bool NdxIndex::Descend(int level, int32_t block, bool last) {
  for (;; ++level) {
    if (level >= kNdxMaxDepth) {
      Corrupt("Baum zu tief");
      return false;
    }
    Node n;
    if (!Load(block, n)) return false;
    bool leaf = IsLeaf(n);
    int32_t count = Entries(n);
    // In an interior block the last entry is the keyless pointer to the highest keys; an empty
    // leaf gets position 1 with count 0.
    int32_t position = last ? count : 1;
    path_[level] = {block, position, count, !leaf};
    depth_ = level + 1;
    if (leaf) return true;
    // Entry position - 1 is 0-based; its child is the next block down.
    block = Child(n, position - 1);
  }
}

// Takes key and record of the entry the path ends at; false when there is none.
bool NdxIndex::LoadCurrent() {
  // A position outside 1..count (past a leaf's end after a search, or an empty leaf) has no entry.
  if (depth_ == 0) return false;
  const Level& leaf = path_[depth_ - 1];
  if (leaf.position < 1 || leaf.position > leaf.count) return false;
  Node n;
  if (!Load(leaf.block, n)) return false;
  current_record_ = Record(n, leaf.position - 1);
  current_key_.assign(reinterpret_cast<const char*>(KeyAt(n, leaf.position - 1)), static_cast<size_t>(key_length_));
  return true;
}

// Requires depth_ > 0: steps within the leaf if it can, else climbs to the nearest ancestor that
// can step and descends again.
NdxIndex::Step NdxIndex::StepEntry(bool forward) {
  auto can_step = [forward](const Level& l) { return forward ? l.position < l.count : l.position > 1; };
  // Example: a search ended at position count + 1; backward it steps to count, forward it must
  // climb.
  Level& leaf = path_[depth_ - 1];
  // A search that ended behind a leaf's last key stands at count + 1.
  if (can_step(leaf)) {
    leaf.position += forward ? 1 : -1;
    return Step::Moved;
  }
  // Saved so that at a boundary the path, and with it the current entry, stays where it was.
  const std::array<Level, kNdxMaxDepth> saved = path_;
  const int saved_depth = depth_;
  for (int64_t budget = WalkLimit(); budget > 0; --budget) {
    // Finds the deepest ancestor with an entry left in the walking direction.
    int i = depth_ - 2;
    while (i >= 0 && !can_step(path_[i])) --i;
    if (i < 0) {
      path_ = saved;
      depth_ = saved_depth;
      return Step::Boundary;
    }
    path_[i].position += forward ? 1 : -1;
    Node n;
    if (!Load(path_[i].block, n)) return Step::Failed;
    // Descending forward enters the new subtree at its first entry, backward at its last.
    if (!Descend(i + 1, Child(n, path_[i].position - 1), !forward)) return Step::Failed;
    if (path_[depth_ - 1].count > 0) return Step::Moved;
    // An empty leaf below the root: go on past it.
  }
  Corrupt("Zyklus");
  return Step::Failed;
}

// The public move: runs in a read scope and catches up with other objects' changes first.
int32_t NdxIndex::Move(NdxMove move) {
  FileScope scope(*this, false);
  CatchUp();
  at_end_ = false;
  at_beginning_ = false;
  // With no position, Next and Previous both act as First.
  if (depth_ == 0 && (move == NdxMove::Next || move == NdxMove::Previous)) move = NdxMove::First;
  if (move == NdxMove::First || move == NdxMove::Last) {
    bool last = move == NdxMove::Last;
    ResetPosition();
    if (!Descend(0, root_, last)) {
      ResetPosition();
      at_end_ = true;
      return 0;
    }
    if (path_[depth_ - 1].count == 0) {
      // An empty root leaf means an empty index; an empty leaf below the root is stepped past in
      // the direction the move goes into the tree.
      if (depth_ == 1 || StepEntry(!last) != Step::Moved) {
        ResetPosition();
        at_end_ = true;
        return 0;
      }
    }
  } else {
    bool forward = move == NdxMove::Next;
    Step step = StepEntry(forward);
    // A step that succeeded but goes too far from the start counts as damage.
    if (step == Step::Moved && !CountStep(forward)) step = Step::Failed;
    if (step == Step::Failed) {
      ResetPosition();
      at_end_ = true;
      return 0;
    }
    // Past the end in the moving direction: the flag is set and the current entry stays.
    if (step == Step::Boundary) {
      (forward ? at_end_ : at_beginning_) = true;
      if (!LoadCurrent()) {
        // No entry was current (a search ended past the last one).
        at_end_ = true;
      }
      return current_record_;
    }
  }
  if (!LoadCurrent()) {
    ResetPosition();
    at_end_ = true;
    return 0;
  }
  return current_record_;
}

// Descends from the root, choosing at each level the first entry whose key is not below
// (upper_bound: above) the key.
bool NdxIndex::SearchKey(const std::string& key, bool upper_bound, int32_t& found) {
  found = 0;
  at_end_ = false;
  ResetPosition();
  int32_t block = root_;
  for (int level = 0;; ++level) {
    if (level >= kNdxMaxDepth) {
      Corrupt("Baum zu tief");
      ResetPosition();
      return false;
    }
    Node n;
    if (!Load(block, n)) {
      ResetPosition();
      return false;
    }
    bool leaf = IsLeaf(n);
    int32_t keys = Keys(n);
    int32_t i = 0;
    // Linear scan; i becomes keys when every key is lower, which in an interior block is the
    // keyless last pointer.
    while (i < keys) {
      int c = CompareKey(KeyAt(n, i), static_cast<size_t>(key_length_), key, numeric_);
      if (upper_bound ? c > 0 : c >= 0) break;
      ++i;
    }
    // Example: leaf keys A B B C, key B: lower bound stops at i 1 (position 2, found); upper bound
    // stops at i 3, the C.
    path_[level] = {block, i + 1, leaf ? keys : keys + 1, !leaf};
    depth_ = level + 1;
    if (leaf) {
      // An empty root leaf leaves no position at all; an empty leaf below the root keeps its path
      // for StepEntry.
      if (keys == 0) {
        if (level == 0) ResetPosition();
        return true;
      }
      if (!upper_bound && i < keys && CompareKey(KeyAt(n, i), static_cast<size_t>(key_length_), key, numeric_) == 0) {
        current_record_ = Record(n, i);
        current_key_.assign(reinterpret_cast<const char*>(KeyAt(n, i)), static_cast<size_t>(key_length_));
        found = current_record_;
      }
      return true;
    }
    // Entry i's child holds every key up to entry i's key, so the search goes on there.
    block = Child(n, i);
  }
}

int32_t NdxIndex::Search(std::string_view key_text) {
  FileScope scope(*this, false);
  CatchUp();
  std::string& key = search_key_;
  // The normalized key is kept in search_key_, so Reload can repeat the search after a reload.
  if (!NormalizeKey(key_text, numeric_, NdxFullKeyMode, static_cast<size_t>(key_length_), key)) {
    ResetPosition();
    SetDbError(kDbBadKey, key_text);
    return 0;
  }
  failed_ = false;
  int32_t found = 0;
  SearchKey(key, false, found);
  return found;
}

bool NdxIndex::PositionOnRecord(int32_t record, std::optional<std::string_view> hint_key) {
  FileScope scope(*this, false);
  CatchUp();
  // Already on the record: no search needed.
  if (depth_ > 0 && current_record_ == record && record != 0) return true;
  std::string& hint = hint_key_;
  if (hint_key && NormalizeKey(*hint_key, numeric_, true, static_cast<size_t>(key_length_), hint)) {
    // A sound index holds the record under the key it had: look there first.
    int32_t found = 0;
    if (SearchKey(hint, false, found) && found != 0) {
      // Walks only the entries with exactly the hint key; Move updates current_key_, ending the
      // loop at the first other key.
      for (int64_t budget = WalkLimit(); budget > 0 && !at_end_ && current_key_ == hint; --budget) {
        if (current_record_ == record) return true;
        Move(NdxMove::Next);
      }
    }
  }
  // The hint missed or was not given: walk the whole index in key order, bounded against cycles.
  Move(NdxMove::First);
  for (int64_t budget = WalkLimit(); budget > 0; --budget) {
    if (at_end_) return false;
    if (current_record_ == record) return true;
    Move(NdxMove::Next);
  }
  Corrupt("Zyklus");
  return false;
}

// ---- changes ----

bool NdxIndex::Insert(const std::string& key, int32_t record, bool& position_known) {
  // Reports whether path_ still names the new entry afterwards; a split loses it.
  position_known = false;
  // The place after all entries with an equal key: the first entry with a higher key.
  int32_t found = 0;
  // Upper bound places the new entry after all entries with an equal key.
  if (!SearchKey(key, true, found)) return false;
  if (depth_ == 0) {
    // An empty root leaf.
    path_[0] = {root_, 1, 0, false};
    depth_ = 1;
  }
  Level& leaf = path_[depth_ - 1];
  Node n;
  if (!Load(leaf.block, n)) return false;
  int32_t keys = Keys(n);
  // Clamped into 0..keys, so a position past the leaf's end appends.
  int32_t at = leaf.position - 1;
  if (at < 0) at = 0;
  if (at > keys) at = keys;
  // The Node buffer has room for one entry beyond a full block, so the shift is safe before a
  // split.
  std::memmove(Entry(n, at + 1), Entry(n, at), static_cast<size_t>((keys - at) * entry_size_));
  uint8_t* e = Entry(n, at);
  // Zeroing leaves child 0 (a leaf entry) and the padding clean.
  std::memset(e, 0, static_cast<size_t>(entry_size_));
  platform::WriteLe32(e + 4, static_cast<uint32_t>(record));
  std::memcpy(e + 8, key.data(), static_cast<size_t>(key_length_));
  SetKeys(n, keys + 1);
  // Example: with max 25 entries, the 26th makes the leaf split.
  if (keys + 1 > max_entries_) {
    bool ok = Split(depth_ - 1, n);
    ResetPosition();
    return ok;
  }
  if (!Store(leaf.block, n)) return false;
  leaf.position = at + 1;
  leaf.count = keys + 1;
  position_known = true;
  return true;
}

// Splits an overfull node: the lower half goes to a new block, the upper half stays in the old
// block, which the parent already points to.
bool NdxIndex::Split(int level, Node& node) {
  const bool interior = !IsLeaf(node);
  const int32_t n = Entries(node);
  // Example: 26 entries split into 13 in the new block and 13 in the old one, with the 13th key as
  // separator.
  const int32_t lower = n / 2;
  const int32_t old_block = path_[level].block;
  const int32_t new_block = next_free_++;
  Node low{};
  std::memcpy(Entry(low, 0), Entry(node, 0), static_cast<size_t>(lower * entry_size_));
  // In an interior low half the last entry becomes the keyless pointer, so it counts one key
  // fewer.
  SetKeys(low, interior ? lower - 1 : lower);
  std::string separator(reinterpret_cast<const char*>(KeyAt(node, lower - 1)), static_cast<size_t>(key_length_));
  Node high{};
  std::memcpy(Entry(high, 0), Entry(node, lower), static_cast<size_t>((n - lower) * entry_size_));
  SetKeys(high, interior ? n - lower - 1 : n - lower);
  // The header is written because next_free_ grew.
  if (!Store(new_block, low) || !Store(old_block, high) || !WriteHeader()) return false;
  return InsertInParent(level, old_block, new_block, separator);
}

// Puts the new block's entry, with the separator as its key, just before the entry pointing to
// old_block.
bool NdxIndex::InsertInParent(int level, int32_t old_block, int32_t new_block, const std::string& separator) {
  Node parent{};
  int32_t parent_block;
  int32_t at;
  if (level == 0) {
    // The root split: a new root above it, with one keyless entry for the old block.
    parent_block = next_free_++;
    root_ = parent_block;
    SetKeys(parent, 0);
    platform::WriteLe32(Entry(parent, 0), static_cast<uint32_t>(old_block));
    if (!WriteHeader()) return false;
    at = 0;
  } else {
    parent_block = path_[level - 1].block;
    if (!Load(parent_block, parent)) return false;
    int32_t entries = Entries(parent);
    at = path_[level - 1].position - 1;
    // The path's position is checked against the parent; if it does not name old_block the parent
    // is scanned for it.
    if (at < 0 || at >= entries || Child(parent, at) != old_block) {
      at = 0;
      while (at < entries && Child(parent, at) != old_block) ++at;
      if (at == entries) {
        Corrupt("Block " + std::to_string(parent_block));
        return false;
      }
    }
  }
  int32_t entries = Entries(parent);
  std::memmove(Entry(parent, at + 1), Entry(parent, at), static_cast<size_t>((entries - at) * entry_size_));
  uint8_t* e = Entry(parent, at);
  std::memset(e, 0, static_cast<size_t>(entry_size_));
  platform::WriteLe32(e, static_cast<uint32_t>(new_block));
  std::memcpy(e + 8, separator.data(), static_cast<size_t>(key_length_));
  SetKeys(parent, Keys(parent) + 1);
  // The root is never split here: a new root holds two entries, and only a parent above level 0
  // may overflow.
  if (level > 0 && Entries(parent) > max_entries_) return Split(level - 1, parent);
  return Store(parent_block, parent);
}

bool NdxIndex::RemoveCurrent() {
  // The position is always dropped afterwards, since removal can change blocks on the whole path.
  bool ok = depth_ > 0 && RemoveAt(depth_ - 1, path_[depth_ - 1].position - 1);
  ResetPosition();
  return ok;
}

bool NdxIndex::RemoveAt(int level, int32_t index) {
  const int32_t block = path_[level].block;
  Node n;
  if (!Load(block, n)) return false;
  const bool interior = !IsLeaf(n);
  const int32_t entries = Entries(n);
  if (index < 0 || index >= entries) {
    Corrupt("Block " + std::to_string(block));
    return false;
  }
  const bool was_last = index == entries - 1;
  // Shifts the following entries down and zeroes the freed last entry.
  std::memmove(Entry(n, index), Entry(n, index + 1), static_cast<size_t>((entries - index - 1) * entry_size_));
  std::memset(Entry(n, entries - 1), 0, static_cast<size_t>(entry_size_));
  const int32_t left = entries - 1;
  // A block left with no entries is dropped from its parent; the root instead stays as an empty
  // leaf.
  if (left == 0) {
    if (level == 0) {
      // The root keeps existing, as an empty leaf.
      Node empty{};
      return Store(block, empty);
    }
    SetKeys(n, 0);
    if (!Store(block, n)) return false;
    // Removes this block's pointer from the parent, at the parent's position in path_.
    return RemoveAt(level - 1, path_[level - 1].position - 1);
  }
  SetKeys(n, interior ? left - 1 : left);
  if (!Store(block, n)) return false;
  if (!was_last) return true;
  // The block's highest key changed: so does the separator of the nearest ancestor in
  // which this subtree is not the keyless last pointer.
  std::string highest(reinterpret_cast<const char*>(KeyAt(n, left - 1)), static_cast<size_t>(key_length_));
  // Ancestors whose position is the keyless last entry carry no key for this subtree, so the
  // search climbs on.
  for (int j = level - 1; j >= 0; --j) {
    if (path_[j].position <= path_[j].count - 1) {
      Node p;
      if (!Load(path_[j].block, p)) return false;
      std::memcpy(Entry(p, path_[j].position - 1) + 8, highest.data(), static_cast<size_t>(key_length_));
      return Store(path_[j].block, p);
    }
  }
  return true;
}

bool NdxIndex::PositionAfterInsert(const std::string& key, int32_t record, bool position_known) {
  // Fast path: Insert's path still names the new entry.
  if (position_known && LoadCurrent() && current_record_ == record) return true;
  // The new entry is the last one with its key: just before the first higher entry.
  int32_t found = 0;
  if (SearchKey(key, true, found) && depth_ > 0) {
    Level& leaf = path_[depth_ - 1];
    // One before the first higher entry is the last equal entry, the new one in a sound index; at
    // position 1 it lies in the previous leaf.
    if (leaf.position > 1) {
      --leaf.position;
      if (LoadCurrent() && current_record_ == record) return true;
    } else if (StepEntry(false) == Step::Moved && LoadCurrent() && current_record_ == record) {
      return true;
    }
  }
  // Not where a sound index has it: search and walk the equal keys.
  FullKeyScope full;
  // Last resort in full-key mode: search the equal keys from the first and walk them.
  if (!SearchKey(key, false, found) || found == 0) return false;
  for (int64_t budget = WalkLimit(); budget > 0 && !at_end_; --budget) {
    if (current_record_ == record) return true;
    Move(NdxMove::Next);
  }
  return false;
}

void NdxIndex::Enter(std::string_view key_text, int32_t record, int32_t requested,
                     std::optional<std::string_view> hint_key) {
  // An index being built (requested -1) is this runtime's alone until it is attached.
  std::optional<FileScope> scope;
  // A change needs the exclusive lock; without it nothing is entered.
  if (requested >= 0 && !scope.emplace(*this, true).held()) return;
  CatchUp();
  EnterKey(key_text, record, requested, hint_key);
  Publish();
}

void NdxIndex::EnterKey(std::string_view key_text, int32_t record, int32_t requested,
                        std::optional<std::string_view> hint_key) {
  // Keys are entered and compared in full-key mode; the caller's search mode comes back when this
  // returns.
  FullKeyScope full;
  std::string& key = enter_key_;
  if (!NormalizeKey(key_text, numeric_, true, static_cast<size_t>(key_length_), key)) {
    SetDbError(kDbBadKey, key_text);
    return;
  }
  failed_ = false;
  // The record already has an entry: with the same key nothing changes, otherwise the old entry is
  // removed before the new one goes in.
  if (requested == record && PositionOnRecord(record, hint_key)) {
    if (current_key_ == key) return;
    if (!RemoveCurrent()) return;
  }
  // Stops when positioning found damage; a record simply not in the index is inserted.
  if (failed_) return;
  bool position_known = false;
  if (!Insert(key, record, position_known)) return;
  // While an index is built (requested -1) the position is not restored.
  if (requested >= 0) PositionAfterInsert(key, record, position_known);
}

}  // namespace morven
