#pragma once
// Shared libraries loaded at run time (dlopen): the driver manager behind ODBC, and
// the libraries programs call into. The runtime only ever asks for entry points by
// name; what they point to is the caller's business.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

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

// Loads a library from its bytes (a module the runtime carries in its own file), under
// `name` for the host's messages: from an anonymous memory file, or where the host has
// none, from a temporary file that is removed at once. nullptr when it cannot be
// loaded (LibraryFailure says why).
void* OpenLibraryFromBytes(const std::string& name, std::string_view bytes);

// Why the last OpenLibrary or OpenLibraryFromBytes failed (the host's reason, taken
// when it failed).
std::string LibraryFailure();

// ---- libraries with a table of entry points ----

// One row of an entry point table: the symbol's name, and the member of `Points` (a
// struct of function pointers) that takes its address.
template <class Points>
struct EntryPointName {
  const char* name;
  void (*take)(Points&, void*);
};

template <class Member>
struct MemberOwner;
template <class Owner, class Type>
struct MemberOwner<Type Owner::*> {
  using type = Owner;
};

// The `take` of a row: the address stored in the member, as the member's own type.
template <auto Member>
void TakeEntryPoint(typename MemberOwner<decltype(Member)>::type& points, void* address) {
  points.*Member = reinterpret_cast<std::remove_reference_t<decltype(points.*Member)>>(address);
}

// Fills `points` from `library` (a handle of OpenLibrary) by the table; false with the
// first missing name in `missing` when the library lacks one.
template <class Points>
bool TakeEntryPoints(void* library, const EntryPointName<Points>* names, size_t count, Points& points,
                     std::string& missing) {
  for (size_t i = 0; i < count; ++i) {
    void* address = LibraryFunction(library, names[i].name);
    if (address == nullptr) {
      missing = names[i].name;
      return false;
    }
    names[i].take(points, address);
  }
  return true;
}

// A library that only some features need (the synthesizer, sound files, printing):
// loaded at the first use of such a feature rather than with the program, so that a
// run that does not use it neither waits for it nor needs it. It is tried once a run
// and stays loaded to the end of the process (objects made by it may live until the
// runtime's last destructors). Safe to ask from any thread.
template <class Points>
class LibraryOnFirstUse {
 public:
  template <size_t N>
  LibraryOnFirstUse(const char* file, const EntryPointName<Points> (&names)[N])
      : file_(file), names_(names), count_(N) {}

  // The entry points; nullptr when the library cannot be loaded or lacks one of them.
  const Points* Get() {
    std::call_once(once_, [this] { Load(); });
    return loaded_ ? &points_ : nullptr;
  }
  // Why Get() gives nothing: the host's reason (which names the file), or the entry
  // point the file lacks.
  const std::string& Failure() const { return failure_; }

 private:
  void Load();

  const char* file_;
  const EntryPointName<Points>* names_;
  size_t count_;
  std::once_flag once_;
  Points points_{};
  bool loaded_ = false;
  std::string failure_;
};

template <class Points>
void LibraryOnFirstUse<Points>::Load() {
  void* library = OpenLibrary(file_);
  if (library == nullptr) {
    failure_ = LibraryFailure();
    return;
  }
  std::string missing;
  if (!TakeEntryPoints(library, names_, count_, points_, missing)) {
    failure_ = std::string(file_) + " has no entry point " + missing;
    points_ = Points{};
    CloseLibrary(library);
    return;
  }
  loaded_ = true;
}

}  // namespace morven::platform
