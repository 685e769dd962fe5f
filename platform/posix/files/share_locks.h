#pragma once
// Windows' sharing between the opens of one file, kept where every process that opens
// the file can see it, on a local disk as on NFS or SMB: byte-range locks of the open
// file description on bytes far beyond any file's end. Each open holds shared locks on
// the bytes that stand for the access it has and the sharing it withholds, and tests
// the bytes it would conflict with; the locks go with the descriptor, so a crashed
// process leaves nothing behind. docs/host.md gives the layout for other programs.
//
// The same bytes carry the short update lock under which writers that share a file
// change it (a table's record count, an index's blocks, a memo file's free block).
#include <cstdint>

namespace morven::platform {

// The bytes, as offsets from kShareLockBase.
constexpr int64_t kShareLockBase = int64_t{0x4D4F5256} << 32;  // "MORV" in the high half
constexpr int64_t kHoldsRead = 0;
constexpr int64_t kHoldsWrite = 1;
constexpr int64_t kDeniesRead = 2;
constexpr int64_t kDeniesWrite = 3;
constexpr int64_t kUpdateByte = 8;

// What an open claims: its access, and what it denies other opens.
struct ShareClaim {
  bool reads = false;
  bool writes = false;
  bool denies_read = false;
  bool denies_write = false;
};

// The claim of an open with that access and the sharing bits (4 to 6) of the file open
// mode: 0x10 denies both, 0x20 writing, 0x30 reading; 0x00, 0x40 and the unused values
// deny nothing.
ShareClaim ClaimOf(bool reads, bool writes, uint8_t sharing);

// Holds the claim's bytes on fd and makes sure no other open of the file conflicts: 0,
// or 32 (sharing violation) with nothing held. can_hold is false for a descriptor that
// cannot hold shared locks (write-only): it only tests.
int32_t TakeShare(int fd, const ShareClaim& claim, bool can_hold);

// Takes the update lock, exclusive for a change or shared for a read that must not see
// one half made; waits while another process holds it, at most kUpdatePatienceMillis:
// 0, or 33 (lock violation) when it stays held; 6 when the descriptor cannot write and
// a change was asked for.
constexpr int kUpdatePatienceMillis = 10000;
int32_t LockForUpdate(int fd, bool exclusive);
void UnlockForUpdate(int fd);

}  // namespace morven::platform
