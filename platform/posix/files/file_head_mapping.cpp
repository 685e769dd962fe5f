#include "platform/posix/files/file_head_mapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace morven::platform {
namespace {

// One entry per mapped page (every open table that has appended holds one): the
// page's address (0: a free entry) and whether a fault replaced it. The fault handler
// reads them, so they are lock-free atomics.
constexpr int kGuardEntries = 64;
std::atomic<uintptr_t> g_pages[kGuardEntries];
std::atomic<bool> g_lost[kGuardEntries];
static_assert(std::atomic<uintptr_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the fault handler needs lock-free entries");

size_t g_page_size = 0;       // set before the handler is installed
struct sigaction g_previous;  // the SIGBUS action before ours, for faults elsewhere
bool g_installed = false;

// A store into a page whose file was cut below it: the page becomes private memory, so
// that the faulting store completes, and the entry says the page is lost. Any other
// fault goes on as it would have without us. Async-signal-safe: atomics and mmap only.
void OnBusFault(int number, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  const uintptr_t page = reinterpret_cast<uintptr_t>(info->si_addr) & ~static_cast<uintptr_t>(g_page_size - 1);
  for (int i = 0; page != 0 && i < kGuardEntries; ++i) {
    if (g_pages[i].load(std::memory_order_relaxed) != page) continue;
    void* replaced = mmap(reinterpret_cast<void*>(page), g_page_size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced != MAP_FAILED) {
      g_lost[i].store(true, std::memory_order_relaxed);
      errno = saved_errno;
      return;
    }
    break;
  }
  errno = saved_errno;
  if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
    g_previous.sa_sigaction(number, info, context);
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(number);
  } else {
    // The faulting instruction runs again and the default action ends the process.
    signal(number, SIG_DFL);
  }
}

bool InstallFaultGuard() {
  if (g_installed) return true;
  g_page_size = FileHeadMapping::Length();
  struct sigaction action{};
  action.sa_sigaction = OnBusFault;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGBUS, &action, &g_previous) != 0) return false;
  g_installed = true;
  return true;
}

int FreeGuardEntry() {
  for (int i = 0; i < kGuardEntries; ++i)
    if (g_pages[i].load(std::memory_order_relaxed) == 0) return i;
  return -1;
}

}  // namespace

size_t FileHeadMapping::Length() {
  // Asked once: callers check every store against it.
  static const size_t length = [] {
    long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<size_t>(size) : size_t{4096};
  }();
  return length;
}

bool FileHeadMapping::Map(const File& file) {
  Unmap();
  if (!file.IsOpen() || !InstallFaultGuard()) return false;
  const int entry = FreeGuardEntry();
  if (entry < 0) return false;  // more pages than entries: those files are written through
  void* page = mmap(nullptr, g_page_size, PROT_READ | PROT_WRITE, MAP_SHARED, file.Descriptor(), 0);
  if (page == MAP_FAILED) return false;
  g_lost[entry].store(false, std::memory_order_relaxed);
  g_pages[entry].store(reinterpret_cast<uintptr_t>(page), std::memory_order_relaxed);
  page_ = static_cast<uint8_t*>(page);
  slot_ = entry;
  return true;
}

void FileHeadMapping::Unmap() {
  if (page_ == nullptr) return;
  g_pages[slot_].store(0, std::memory_order_relaxed);
  g_lost[slot_].store(false, std::memory_order_relaxed);
  munmap(page_, g_page_size);
  page_ = nullptr;
  slot_ = -1;
}

bool FileHeadMapping::Store(size_t offset, const void* data, size_t count) {
  if (page_ == nullptr || offset + count > g_page_size) return false;
  std::memcpy(page_ + offset, data, count);
  // The flag is read only after the store: a fault during it has set the flag by now.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (!g_lost[slot_].load(std::memory_order_relaxed)) return true;
  Unmap();
  return false;
}

}  // namespace morven::platform
