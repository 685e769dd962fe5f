#include "platform/posix/process/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace morven::platform {
namespace {

enum State : int {
  kRunning,  // no signal yet
  kPending,  // a signal asked, the runtime has not reached a safe point since
  kEnding,   // the shutdown runs (whatever started it): signals are ignored
};

// Shared with the handler, which may run on any thread of the process.
std::atomic<int> g_state{kRunning};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free state");
int g_wake[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe: atomics, write and _exit only.
void OnEndSignal(int signal_number) {
  int saved_errno = errno;
  int expected = kRunning;
  if (g_state.compare_exchange_strong(expected, kPending)) {
    char byte = 1;
    // A full pipe already wakes the reader; nothing is lost when this write fails.
    [[maybe_unused]] ssize_t written = write(g_wake[1], &byte, 1);
  } else if (expected == kPending && signal_number != SIGHUP) {
    // Asked twice and the runtime has not come to a safe point in between: it is
    // stuck inside one statement, and the user insists.
    _exit(kEndSignalExitCode);
  }
  errno = saved_errno;
}

timespec Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts;
}

// a - b, or zero when b is not before a.
timespec Remaining(const timespec& a, const timespec& b) {
  timespec d{a.tv_sec - b.tv_sec, a.tv_nsec - b.tv_nsec};
  if (d.tv_nsec < 0) {
    d.tv_nsec += 1000000000L;
    --d.tv_sec;
  }
  if (d.tv_sec < 0) return timespec{0, 0};
  return d;
}

}  // namespace

void InstallEndSignals() {
  if (g_wake[0] >= 0) return;
  if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_wake[0] = g_wake[1] = -1;
    return;  // without the pipe nothing could wake the runtime: the host's defaults stay
  }
  struct sigaction action{};
  action.sa_handler = OnEndSignal;
  // Blocking reads and writes elsewhere in the runtime go on; waits wake through the pipe.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int s : kEndSignals) sigaddset(&action.sa_mask, s);
  for (int s : kEndSignals) {
    struct sigaction previous{};
    if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}

bool EndSignalPending() { return g_state.load(std::memory_order_relaxed) == kPending; }

bool TakeEndSignal() {
  // The plain load keeps the common case (no signal) free of a locked instruction.
  if (g_state.load(std::memory_order_relaxed) != kPending) return false;
  int expected = kPending;
  if (!g_state.compare_exchange_strong(expected, kEnding)) return false;
  DrainEndSignalWake();
  return true;
}

void IgnoreEndSignals() {
  g_state.store(kEnding);
  DrainEndSignalWake();
}

int EndSignalWakeFd() { return g_wake[0]; }

void DrainEndSignalWake() {
  if (g_wake[0] < 0) return;
  char bytes[64];
  while (read(g_wake[0], bytes, sizeof bytes) > 0) {}
}

void SleepUnlessEndSignal(uint32_t milliseconds) {
  timespec now = Now();
  timespec until{now.tv_sec + static_cast<time_t>(milliseconds / 1000),
                 now.tv_nsec + static_cast<long>(milliseconds % 1000) * 1000000L};
  if (until.tv_nsec >= 1000000000L) {
    until.tv_nsec -= 1000000000L;
    ++until.tv_sec;
  }
  for (;;) {
    if (EndSignalPending()) return;
    timespec left = Remaining(until, Now());
    if (left.tv_sec == 0 && left.tv_nsec == 0) return;
    pollfd wake{g_wake[0], POLLIN, 0};
    // Without the pipe (never installed) this is a plain sleep: poll ignores fd -1.
    if (ppoll(&wake, 1, &left, nullptr) > 0 && !EndSignalPending()) DrainEndSignalWake();
  }
}

void WaitForReadableOrEndSignal(const std::vector<int>& descriptors, int32_t milliseconds) {
  if (EndSignalPending()) return;
  std::vector<pollfd> watched{{g_wake[0], POLLIN, 0}};
  for (int fd : descriptors) watched.push_back(pollfd{fd, POLLIN, 0});
  if (poll(watched.data(), watched.size(), milliseconds < 0 ? -1 : milliseconds) > 0 && watched[0].revents != 0 &&
      !EndSignalPending())
    DrainEndSignalWake();
}

}  // namespace morven::platform
