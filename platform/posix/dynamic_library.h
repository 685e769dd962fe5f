#pragma once
// Shared libraries loaded at run time (dlopen): the driver manager behind ODBC, and
// the libraries programs call into. The runtime only ever asks for entry points by
// name; what they point to is the caller's business.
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

}  // namespace morven::platform
