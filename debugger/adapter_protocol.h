#pragma once
// What `morven debug --dap`, which answers the editor before the program runs, and the
// adapter in the runtime say alike: what the adapter can do (the answer to
// "initialize") and the shape of a response.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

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

// The response to request `request_seq` (its sequence number is the sender's to add);
// a failure carries `message`.
inline nlohmann::json Response(int64_t request_seq, const std::string& command, bool success,
                               const nlohmann::json& body, const std::string& message) {
  nlohmann::json response{
      {"type", "response"}, {"request_seq", request_seq}, {"command", command}, {"success", success}, {"body", body}};
  if (!message.empty()) response["message"] = message;
  return response;
}

}  // namespace morven::debugger
