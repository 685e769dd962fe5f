/*
 * Starts the runtime in place of this process with MORVEN_DEBUG and related variables set, either
 * for the command-line debugger or as a Debug Adapter Protocol server. In --dap mode, Handshake
 * reads protocol messages from standard input and answers every request that comes before launch
 * itself; once launch arrives, the runtime takes over standard input and output. RunAdapter passes
 * the launch request's seq and Handshake's next response seq to the runtime in environment
 * variables, so the runtime can answer the launch and go on numbering where Handshake stopped.
 * Start returns only when the process could not be replaced.
 */
#include "tools/debugger_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "debugger/adapter_protocol.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/command_input.h"
#include "platform/posix/process/process.h"
#include "tools/bind.h"

namespace morven {
namespace {

using Json = nlohmann::json;
using Variables = std::vector<std::pair<std::string, std::string>>;

int Start(const std::vector<std::string>& arguments, const Variables& variables) {
  const std::string runtime = DefaultRuntime();
  std::vector<std::string> argv{runtime};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // ReplaceProcess comes back only on failure, and what it returns is the reason shown in the
  // message.
  const std::string failure = platform::ReplaceProcess(runtime, argv, variables);
  std::fprintf(stderr, "morven debug: cannot start %s: %s\n", runtime.c_str(), failure.c_str());
  return 1;
}

// The adapter's side until the editor's launch request: its capabilities are answered
// by the runtime's adapter too, but the program to run comes only with the launch.
class Handshake {
 public:
  // Waits for the launch request, answering what comes before it; nothing when the
  // input ended first.
  std::optional<Json> Launch() {
    // Standard output stays as it is: the runtime that takes over keeps it for itself.
    for (;;) {
      bool ended = false;
      std::optional<std::string> body = platform::ReadProtocolMessage(true, nullptr, ended);
      // No body means the input has ended, so the handshake ends without a launch.
      if (!body) return std::nullopt;
      // Parsed without exceptions: messages that are malformed or are not requests are skipped
      // without an answer.
      const Json request = Json::parse(*body, nullptr, false);
      if (request.is_discarded() || request.value("type", "") != "request") continue;
      const std::string command = request.value("command", "");
      const int64_t request_seq = request.value("seq", int64_t{0});
      // The launch request is returned unanswered: either RefuseLaunch or the runtime answers it.
      if (command == "launch") return request;
      if (command == "initialize") {
        Respond(request_seq, command, true, debugger::AdapterCapabilities());
      } else if (command == "disconnect") {
        Respond(request_seq, command, true, Json::object());
        // Disconnect is answered and then ends the handshake, just as ended input does.
        return std::nullopt;
      } else {
        // Every other request before launch fails with this message.
        Respond(request_seq, command, false, Json::object(), "the program is not launched yet");
      }
    }
  }

  // A failed launch is answered here; the runtime answers one that starts.
  void RefuseLaunch(const Json& launch, const std::string& why) {
    Respond(launch.value("seq", int64_t{0}), "launch", false, Json::object(), why);
  }

  // The seq the next response would carry; the runtime continues numbering from here.
  int64_t NextSeq() const { return seq_; }

 private:
  void Respond(int64_t request_seq, const std::string& command, bool success, const Json& body,
               const std::string& message = std::string()) {
    Json response = debugger::Response(request_seq, command, success, body, message);
    // Each response gets the next seq, starting at 1, in place of any seq that debugger::Response
    // set.
    response["seq"] = seq_++;
    platform::WriteProtocolMessage(response.dump());
  }

  int64_t seq_ = 1;
};

int RunAdapter() {
  Handshake handshake;
  std::optional<Json> launch = handshake.Launch();
  // With no launch (ended input or disconnect), the exit code is 0.
  if (!launch) return 0;
  const Json arguments = launch->value("arguments", Json::object());
  const std::string program = arguments.value("program", "");
  // A missing or empty "program" is refused with its own message; the launch is answered as failed
  // and the exit code is 1.
  if (program.empty() || !platform::HostFileExists(program)) {
    handshake.RefuseLaunch(
        *launch, program.empty() ? "launch needs \"program\": the compiled program's path" : "no program " + program);
    return 1;
  }
  std::vector<std::string> run{program};
  // Entries of "args" that are not strings are dropped silently.
  for (const Json& a : arguments.value("args", Json::array()))
    if (a.is_string()) run.push_back(a.get<std::string>());
  // The launch seq lets the runtime answer the launch, and MORVEN_DEBUG_SEQ tells it where the
  // response numbering goes on; stopOnEntry is passed as "1" or "0".
  Variables variables = {{"MORVEN_DEBUG", "dap"},
                         {"MORVEN_DEBUG_LAUNCH_SEQ", std::to_string(launch->value("seq", int64_t{0}))},
                         {"MORVEN_DEBUG_SEQ", std::to_string(handshake.NextSeq())},
                         {"MORVEN_DEBUG_STOP_ON_ENTRY", arguments.value("stopOnEntry", false) ? "1" : "0"}};
  const std::string listing = arguments.value("listing", "");
  // The listing path is passed only when given, and then as an absolute path.
  if (!listing.empty()) variables.emplace_back("MORVEN_DEBUG_LISTING", platform::AbsolutePath(listing));
  return Start(run, variables);
}

}  // namespace

int RunDebugger(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // --dap takes no further arguments; "--dap X" returns 2 without starting anything.
  if (!arguments.empty() && arguments[0] == "--dap") return arguments.size() == 1 ? RunAdapter() : 2;
  Variables variables{{"MORVEN_DEBUG", "cli"}};
  // --batch FILE is recognised only as the first two arguments and is removed before the program
  // path.
  if (arguments.size() >= 2 && arguments[0] == "--batch") {
    variables.emplace_back("MORVEN_DEBUG_BATCH", arguments[1]);
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  // The first remaining argument must be the program. A lone "--batch" or any other leading option
  // ends up here with exit code 2.
  if (arguments.empty() || arguments[0].rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: morven debug [--batch FILE] PROGRAM.mvc [ARGUMENTS...]\n"
                 "       morven debug --dap\n");
    return 2;
  }
  return Start(arguments, variables);
}

}  // namespace morven
