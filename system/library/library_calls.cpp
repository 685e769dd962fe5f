#include "system/library/library_calls.h"

#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/variables/variables.h"
#include "platform/handles.h"
#include "platform/posix/process/dynamic_library.h"
#include "platform/user/dialogs/message_box.h"
#include "system/library/library_names.h"
#include "system/library/windows_functions.h"

namespace morven {
namespace {

constexpr int32_t kLibraryNotLoaded = 247;
constexpr int32_t kFunctionMissing = 248;

// A loaded library: a host library, or one of the Windows libraries the runtime serves.
struct Library {
  void* host = nullptr;
  std::string windows_name;
};

// The handle that function 0x80 keeps; 0 at start.
uint32_t g_kept_library = 0;

bool Load(const std::string& name, Library& library) {
  library.windows_name = WindowsLibraryName(name);
  if (!library.windows_name.empty()) return true;
  library.host = LoadHostLibrary(name);
  return library.host != nullptr;
}

void Release(Library& library) {
  platform::CloseLibrary(library.host);
  library.host = nullptr;
}

// Closes the library when the call leaves, also through a fatal error.
struct LoadedForOneCall {
  Library library;
  ~LoadedForOneCall() { Release(library); }
};

// A function of a loaded library: one of the runtime's own, or a host function.
struct Function {
  WindowsFunction windows = nullptr;
  void* host = nullptr;
};

Function FindFunction(const Library& library, const std::string& name) {
  Function function;
  if (!library.windows_name.empty()) function.windows = FindWindowsFunction(library.windows_name, name);
  else function.host = platform::LibraryFunction(library.host, name);
  if (function.windows == nullptr && function.host == nullptr) RunError(kFunctionMissing, name);
  return function;
}

// args holds all 12 places (the unused ones 0).
int32_t Call(const Function& function, const int32_t* args, int count) {
  if (function.windows != nullptr) return function.windows(args);
  return platform::CallNativeFunction(function.host, args, count);
}

}  // namespace

void CallLibraryFunction(int32_t count) {
  RestOfLine.remove_prefix(1);  // the "!"
  ReadArgument(',', kKindString);
  const std::string library_name = StringValue.Str();
  LoadedForOneCall loaded;
  if (!Load(library_name, loaded.library)) RunError(kLibraryNotLoaded, library_name);
  ReadArgument(',', kKindString);
  const Function function = FindFunction(loaded.library, StringValue.Str());
  int32_t result = 0;  // a refused call leaves 0 in the numeric forms
  if (count > platform::kMaxNativeArguments) {
    platform::MessageBox("Mehr als 12 Parameter!", "Fehler", platform::kMbIconInformation);
  } else {
    int32_t args[platform::kMaxNativeArguments] = {};
    for (int32_t i = 0; i < count; ++i) args[i] = ArgSlots.longs[i + 1];
    result = Call(function, args, count);
  }
  LongValue = result;
  FloatValue = result;
  StringValue = IntegerText(result);
}

void FreeLibraryCommand() {
  ReadArgument(' ', kKindAny);
  const auto handle = static_cast<uint32_t>(IntValue);
  if (auto* library = static_cast<Library*>(platform::FindHandle(handle, platform::HandleKind::Library))) {
    Release(*library);
    delete library;
    platform::ReleaseHandle(handle);
  }
  LineHandled = true;
}

// 0x80: keeps a library loaded; an empty name returns the handle kept last.
void KeepLibraryFunction() {
  ReadArgument(')', kKindRawString);
  const std::string name = StringValue.Str();
  if (!name.empty()) {
    Library library;
    g_kept_library = Load(name, library) ? platform::NewHandle(platform::HandleKind::Library, new Library(library)) : 0;
  }
  IntegerResult(static_cast<int32_t>(g_kept_library), kTypeInteger);
}

}  // namespace morven
