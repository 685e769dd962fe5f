#pragma once
// Shared libraries loaded at run time (dlopen): the driver manager behind ODBC, and
// the libraries programs call into. The runtime only ever asks for entry points by
// name; what they point to is the caller's business.
#include <cstdint>
#include <string>

namespace morven::platform {

// One loaded library. Moving transfers ownership; the destructor unloads.
class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  ~DynamicLibrary() { Unload(); }

  // Loads `name`: a name without "/" is searched in the system's library path, a path
  // is taken as it is. On failure `failure` holds the host's reason.
  bool Load(const std::string& name, std::string& failure);
  // The address of the entry point `symbol`, or nullptr when the library has none.
  void* EntryPoint(const char* symbol) const;
  void Unload();
  bool IsLoaded() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// ---- the programs' library calls ----

constexpr int kMaxNativeArguments = 12;

// dlopen of a library file, or of a bare name through the system's search path;
// nullptr when it cannot be loaded.
void* OpenLibrary(const std::string& host_path);
void* LibraryFunction(void* library, const std::string& name);
void CloseLibrary(void* library);

// Calls function with count (0..12) arguments. Each 32-bit value is passed as a full
// machine word, sign-extended, so that a function taking int or long gets the number
// and a function taking a pointer gets an area address (which lies below 2 GiB). The
// result is the low 32 bits of the returned word. A function that crashes takes the
// runtime with it: library code runs without protection, as on Windows.
int32_t CallNativeFunction(void* function, const int32_t* arguments, int count);

// The directories of the system's library search path that dlopen uses without
// LD_LIBRARY_PATH: the standard ones of this machine.
const char* const* SystemLibraryDirectories();

}  // namespace morven::platform
