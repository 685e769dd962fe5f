#pragma once
// What the debug adapter tells an editor it can do (the answer to "initialize"), shared
// by `morven debug --dap`, which answers it before the program runs, and the adapter in
// the runtime.
#include <nlohmann/json.hpp>

namespace morven::debugger {

// The exception breakpoint filter for the run-time errors and warnings.
inline constexpr const char* kErrorsFilter = "errors";

inline nlohmann::json AdapterCapabilities() {
  using Json = nlohmann::json;
  return Json{
      {"supportsConfigurationDoneRequest", true},
      {"supportsEvaluateForHovers", true},
      {"supportsTerminateRequest", true},
      {"exceptionBreakpointFilters",
       Json::array({Json{{"filter", kErrorsFilter}, {"label", "Run-time errors and warnings"}, {"default", false}}})}};
}

}  // namespace morven::debugger
