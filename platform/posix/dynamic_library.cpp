#include "platform/posix/dynamic_library.h"

#include <dlfcn.h>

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
  // RTLD_LOCAL: the library's symbols must not stand in for our own or another
  // library's; RTLD_NOW: a missing dependency shows at once, not at the first call.
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    failure = reason != nullptr ? reason : "unknown reason";
    return false;
  }
  return true;
}

void* DynamicLibrary::EntryPoint(const char* symbol) const {
  return handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
}

void DynamicLibrary::Unload() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace morven::platform
