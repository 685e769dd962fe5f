#include "platform/posix/files/share_locks.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace morven::platform {
namespace {

// A lock request on `length` bytes from the byte `byte` of the layout.
struct flock ByteRange(short type, int64_t byte, int64_t length = 1) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kShareLockBase + byte;
  lock.l_len = length;
  return lock;
}

bool SetLock(int fd, int64_t byte, short type) {
  struct flock lock = ByteRange(type, byte);
  while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether another open description holds a lock on the byte.
bool HeldElsewhere(int fd, int64_t byte) {
  struct flock lock = ByteRange(F_WRLCK, byte);  // conflicts with any lock of another description
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

// Each part of a claim: the byte an open with it holds, and the byte whose holders it
// conflicts with (reading with those that deny reading, denying reading with readers).
struct ClaimPart {
  bool ShareClaim::* part;
  int64_t holds;
  int64_t conflicts_with;
};
constexpr ClaimPart kClaimParts[] = {
    {&ShareClaim::reads, kHoldsRead, kDeniesRead},
    {&ShareClaim::writes, kHoldsWrite, kDeniesWrite},
    {&ShareClaim::denies_read, kDeniesRead, kHoldsRead},
    {&ShareClaim::denies_write, kDeniesWrite, kHoldsWrite},
};

bool Conflicts(int fd, const ShareClaim& c) {
  for (const ClaimPart& p : kClaimParts)
    if (c.*p.part && HeldElsewhere(fd, p.conflicts_with)) return true;
  return false;
}

bool Hold(int fd, const ShareClaim& c) {
  for (const ClaimPart& p : kClaimParts)
    if (c.*p.part && !SetLock(fd, p.holds, F_RDLCK)) return false;
  return true;
}

void Release(int fd) {
  struct flock lock = ByteRange(F_UNLCK, kHoldsRead, kDeniesWrite - kHoldsRead + 1);
  fcntl(fd, F_OFD_SETLK, &lock);
}

void PauseMicros(long micros) {
  timespec pause{0, micros * 1000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}

// A pause of random length, so that two opens that met stop meeting.
long Jitter(int round) {
  static std::minstd_rand random(static_cast<unsigned>(getpid()) * 2654435761u ^ static_cast<unsigned>(time(nullptr)));
  const long span = 200L << (round < 5 ? round : 5);
  return 50 + static_cast<long>(random() % static_cast<unsigned long>(span));
}

}  // namespace

ShareClaim ClaimOf(bool reads, bool writes, uint8_t sharing) {
  ShareClaim c;
  c.reads = reads;
  c.writes = writes;
  switch (sharing & 0x70) {
    case 0x10: c.denies_read = c.denies_write = true; break;
    case 0x20: c.denies_write = true; break;
    case 0x30: c.denies_read = true; break;
    default: break;
  }
  return c;
}

// Holding first and testing second makes the pair race-free: of two opens that
// conflict, the later tester sees the other's bytes. Two that test at the same moment
// may both see each other; both let go, and the one that comes back first wins, while
// the other finds its bytes held and fails as it would have a moment later.
int32_t TakeShare(int fd, const ShareClaim& claim, bool can_hold) {
  if (!can_hold) return Conflicts(fd, claim) ? 32 : 0;
  constexpr int kRounds = 16;
  constexpr int kLooks = 3;
  for (int round = 0; round < kRounds; ++round) {
    if (Hold(fd, claim) && !Conflicts(fd, claim)) return 0;
    Release(fd);
    bool stays = true;
    for (int look = 0; look < kLooks && stays; ++look) {
      PauseMicros(Jitter(round));
      stays = Conflicts(fd, claim);
    }
    if (stays) return 32;
  }
  return 32;
}

int32_t LockForUpdate(int fd, bool exclusive) {
  const short type = exclusive ? F_WRLCK : F_RDLCK;
  if (SetLock(fd, kUpdateByte, type)) return 0;
  // A descriptor that cannot write cannot change the file either: the write's own code.
  if (errno == EBADF) return 6;
  if (errno != EAGAIN && errno != EACCES) return 33;
  // Held elsewhere for a moment (a record or a block being written): wait, bounded, so
  // that a stopped process cannot hang every other one.
  timespec start{}, now{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (int round = 0;; ++round) {
    PauseMicros(Jitter(round));
    if (SetLock(fd, kUpdateByte, type)) return 0;
    if (errno != EAGAIN && errno != EACCES) return 33;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long waited = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (waited >= kUpdatePatienceMillis) return 33;
  }
}

void UnlockForUpdate(int fd) { SetLock(fd, kUpdateByte, F_UNLCK); }

}  // namespace morven::platform
