/*
 * Finds one of the runtime's own Windows functions in a table built from the
 * MORVEN_WINDOWS_FUNCTIONS list, keyed by the stringified library and function names.
 */
#include "system/library/windows_functions.h"

#include "system/library/windows_api.h"

namespace morven {
namespace {

struct WindowsFunctionEntry {
  std::string_view library;
  std::string_view name;
  WindowsFunction function;
};

constexpr WindowsFunctionEntry kWindowsFunctions[] = {
#define MORVEN_WINDOWS_FUNCTION_ENTRY(library, name) {#library, #name, winapi::name},
    MORVEN_WINDOWS_FUNCTIONS(MORVEN_WINDOWS_FUNCTION_ENTRY)
#undef MORVEN_WINDOWS_FUNCTION_ENTRY
};

}  // namespace

WindowsFunction FindWindowsFunction(std::string_view library, std::string_view name) {
  // A linear scan with exact, case-sensitive comparison; a miss yields nullptr.
  for (const WindowsFunctionEntry& e : kWindowsFunctions)
    if (e.library == library && e.name == name) return e.function;
  return nullptr;
}

}  // namespace morven
