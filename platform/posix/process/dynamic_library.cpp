#include "platform/posix/process/dynamic_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <utility>

namespace morven::platform {

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

bool DynamicLibrary::Load(const std::string& name, std::string& failure) {
  Unload();
  handle_ = OpenLibrary(name);
  if (handle_ == nullptr) {
    failure = LibraryFailure();
    return false;
  }
  return true;
}

void* DynamicLibrary::EntryPoint(const char* symbol) const {
  return handle_ != nullptr ? LibraryFunction(handle_, symbol) : nullptr;
}

void DynamicLibrary::Unload() {
  CloseLibrary(handle_);
  handle_ = nullptr;
}

namespace {

template <size_t... I>
intptr_t CallWith(void* function, const intptr_t* words, std::index_sequence<I...>) {
  using Function = intptr_t (*)(decltype((void)I, intptr_t{})...);
  return reinterpret_cast<Function>(function)(words[I]...);
}

template <size_t... N>
intptr_t CallByCount(void* function, const intptr_t* words, int count, std::index_sequence<N...>) {
  intptr_t result = 0;
  ((count == static_cast<int>(N) ? (result = CallWith(function, words, std::make_index_sequence<N>{}), 0) : 0), ...);
  return result;
}

}  // namespace

namespace {

// Why the last OpenLibrary or OpenLibraryFromBytes failed; empty after a success. Kept
// at once: dlerror() answers for whatever last asked the dynamic linker, and others ask
// it too (the sanitizers' runtime looks up optional symbols as it starts, and leaves a
// failed lookup's text behind).
std::string g_open_failure;

}  // namespace

// dlopen, with its failure kept. RTLD_LOCAL: the library's symbols must not stand in
// for our own or another library's; RTLD_NOW: a missing dependency shows at once, not
// at the first call.
void* OpenLibrary(const std::string& host_path) {
  dlerror();  // forget an earlier caller's failure
  void* library = dlopen(host_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    g_open_failure = reason != nullptr ? reason : "unknown reason";
  } else {
    g_open_failure.clear();
  }
  return library;
}

void* LibraryFunction(void* library, const std::string& name) { return dlsym(library, name.c_str()); }

void CloseLibrary(void* library) {
  if (library != nullptr) dlclose(library);
}

int32_t CallNativeFunction(void* function, const int32_t* arguments, int count) {
  if (count < 0 || count > kMaxNativeArguments) return 0;
  intptr_t words[kMaxNativeArguments] = {};
  for (int i = 0; i < count; ++i) words[i] = static_cast<intptr_t>(arguments[i]);
  return static_cast<int32_t>(
      static_cast<uint32_t>(CallByCount(function, words, count, std::make_index_sequence<kMaxNativeArguments + 1>{})));
}

namespace {

// Writes all bytes to the descriptor; false on a failure.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// A descriptor of a file holding the bytes and the path dlopen takes it by: an
// anonymous memory file, else a temporary file already unlinked; -1 on a failure.
int FileOfBytes(const std::string& name, std::string_view bytes, std::string& path) {
  int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (fd < 0) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/morven-XXXXXX";
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) unlink(pattern.c_str());
  }
  if (fd < 0) {
    g_open_failure = std::string("no memory file and no temporary file could be made: ") + std::strerror(errno);
    return -1;
  }
  if (!WriteAll(fd, bytes)) {
    g_open_failure = std::string("the library's bytes could not be written: ") + std::strerror(errno);
    close(fd);
    return -1;
  }
  path = "/proc/self/fd/" + std::to_string(fd);
  return fd;
}

}  // namespace

void* OpenLibraryFromBytes(const std::string& name, std::string_view bytes) {
  std::string path;
  int fd = FileOfBytes(name, bytes, path);
  if (fd < 0) return nullptr;
  void* library = OpenLibrary(path);
  // The loaded library keeps its own mapping of the file.
  close(fd);
  return library;
}

std::string LibraryFailure() { return !g_open_failure.empty() ? g_open_failure : "unknown reason"; }

const char* const* SystemLibraryDirectories() {
  static const char* const kDirectories[] = {"/lib",
                                             "/usr/lib",
                                             "/lib64",
                                             "/usr/lib64",
                                             "/usr/local/lib",
                                             "/lib/x86_64-linux-gnu",
                                             "/usr/lib/x86_64-linux-gnu",
                                             "/lib/aarch64-linux-gnu",
                                             "/usr/lib/aarch64-linux-gnu",
                                             nullptr};
  return kDirectories;
}

}  // namespace morven::platform
