/*
 * Answers the Debug Adapter Protocol as a debugger front end: Channel reads and writes JSON
 * messages on standard input and output, and Adapter maps each request's command to a member
 * handler that responds and may resume the run. On a stop, Stopped sends a "stopped" event and
 * blocks in Serve until a resume handler sets resumed_. While the program runs, WhileRunning
 * handles only the messages already waiting. Every outgoing message takes the next number from one
 * counter, and lines are translated between program lines and the written listing.
 */
#include "debugger/adapter.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/tracing/trace_events.h"
#include "core/values/registers.h"
#include "core/variables/variables.h"
#include "debugger/adapter_protocol.h"
#include "debugger/examine.h"
#include "platform/codepage.h"
#include "platform/posix/files/atomic_file.h"
#include "platform/posix/host/command_input.h"
#include "platform/posix/host/host_identity.h"
#include "platform/run/trace.h"
#include "platform/user/window_driver.h"

namespace morven::debugger {
namespace {

using Json = nlohmann::json;

constexpr int kThread = 1;
// The references of the scopes' variables (a frame's scopes are the same program
// state, so they do not depend on the frame).
constexpr int kVariablesReference = 1;
// Variables shows the registers only for this reference; any other reference, 1 included, lists
// the program's variables.
constexpr int kRegistersReference = 2;

// The protocol's messages on standard input and output, as JSON.
class Channel {
 public:
  Channel() { platform::KeepStandardOutputForProtocol(); }

  // The next message, waiting for it when `wait`; nothing when none is there (or the
  // input ended: then `ended`). A message that is no JSON is an unknown request.
  std::optional<Json> Receive(bool wait) {
    // The window driver's events keep being processed while the read waits, and the read reports
    // an ended input through `ended`.
    std::optional<std::string> body =
        platform::ReadProtocolMessage(wait, [] { platform::CurrentWindowDriver().process_events(); }, ended);
    if (!body) return std::nullopt;
    Json message = Json::parse(*body, nullptr, false);
    // Parsing without exceptions marks bad text as discarded instead of throwing; Handle finds no
    // handler for the empty command and answers request 0 with a failure.
    if (message.is_discarded()) return Json{{"type", "request"}, {"command", ""}, {"seq", 0}};
    return message;
  }

  void Send(const Json& message) { platform::WriteProtocolMessage(message.dump()); }

  bool ended = false;
};

class Adapter : public FrontEnd {
 public:
  // The members are set before this body runs, so an output event about an unwritten listing goes
  // out before the launch response. When `morven debug --dap` took the launch request, its number
  // arrives here, and this adapter sends the answer and the initialized event that follows it.
  Adapter() : seq_(platform::DebugSession().next_seq), stop_on_entry_(platform::DebugSession().stop_on_entry) {
    WriteListing();
    const int64_t launch = platform::DebugSession().launch_seq;
    if (launch > 0) {
      Respond(launch, "launch", true);
      Event("initialized");
    }
  }

  void Stopped(const Stop& stop) override {
    // At entry, requests are served until configurationDone, so the editor's breakpoints are set
    // before the first statement; without stop-on-entry, Stopped then returns with no stopped
    // event.
    if (stop.reason == StopReason::kEntry) {
      // The editor sets its breakpoints before the run starts.
      Serve([this] { return configured_; });
      if (!stop_on_entry_) return;
    }
    Json body{{"reason", ReasonOf(stop.reason)}, {"threadId", kThread}, {"allThreadsStopped", true}};
    if (stop.reason == StopReason::kError) {
      // A fatal error 500 reads "Error 500".
      body["description"] = std::string(stop.fatal ? "Error " : "Warning ") + std::to_string(stop.error_number);
      body["text"] = stop.detail;
    }
    if (stop.reason == StopReason::kBreakpoint) body["hitBreakpointIds"] = Json::array({stop.breakpoint});
    Event("stopped", body);
    // Cleared before waiting, so the resume that ended the previous stop cannot end this one.
    resumed_ = false;
    Serve([this] { return resumed_; });
  }

  // Never waits for a message; `ended` is not checked here, so an ended input stops the run only
  // in a later Serve.
  void WhileRunning() override {
    while (std::optional<Json> message = channel_.Receive(false)) Handle(*message);
  }

  void Ended(int exit_code) override {
    Event("exited", Json{{"exitCode", exit_code}});
    Event("terminated");
  }

 private:
  // Takes requests until `done`; the editor going away ends the run.
  template <typename Done>
  void Serve(Done done) {
    while (!done()) {
      std::optional<Json> message = channel_.Receive(true);
      if (!message) {
        if (channel_.ended) Shutdown(255);
        continue;
      }
      Handle(*message);
    }
  }

  static const char* ReasonOf(StopReason reason) {
    switch (reason) {
      case StopReason::kEntry: return "entry";
      case StopReason::kStep: return "step";
      case StopReason::kBreakpoint: return "breakpoint";
      case StopReason::kWatch: return "data breakpoint";
      case StopReason::kError: return "exception";
      case StopReason::kPause: return "pause";
    }
    return "step";
  }

  // The source the frames name: the listing the editor shows (the launch's "listing",
  // as `morven dis` wrote it), or one written for the session.
  void WriteListing() {
    // The default name is the program path without its directories, plus ".mva": /work/demo gives
    // demo.mva.
    std::string name = ProgramHostPath;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name += ".mva";
    std::string path = platform::DebugSession().listing;
    // Without a listing from the launch, one is written to a new temporary directory; on failure
    // the editor is told on stderr, but source_ still names the path.
    if (path.empty()) {
      const std::string directory = platform::NewTemporaryDirectory("morven-debug-");
      path = directory + "/" + name;
      if (directory.empty() || platform::WriteFileAtomically(path, ProgramListing().text) != 0)
        Event("output", Json{{"category", "stderr"}, {"output", "cannot write the listing " + path + "\n"}});
    } else {
      // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path becomes the
      // name.
      name = path.substr(path.rfind('/') + 1);
    }
    source_ = Json{{"name", name}, {"path", path}};
  }

  // The program line of a listing line (a listing line that is no statement goes to
  // the next statement).
  static std::optional<int32_t> ProgramLineOf(int64_t listing_line) {
    const std::vector<size_t>& lines = ProgramListing().listing_lines;
    for (size_t n = 1; n < lines.size(); ++n)
      if (static_cast<int64_t>(lines[n]) >= listing_line) return static_cast<int32_t>(n);
    return std::nullopt;
  }

  void Send(Json message) {
    message["seq"] = seq_++;
    channel_.Send(message);
  }
  void Event(const std::string& event, const Json& body = Json::object()) {
    Send(Json{{"type", "event"}, {"event", event}, {"body", body}});
  }
  void Respond(int64_t request_seq, const std::string& command, bool success, const Json& body = Json::object(),
               const std::string& message = std::string()) {
    Send(Response(request_seq, command, success, body, message));
  }

  void Handle(const Json& request) {
    // Messages that are not requests are dropped; a missing command, seq or arguments becomes
    // empty, 0 or an empty object.
    if (request.value("type", "") != "request") return;
    const std::string command = request.value("command", "");
    const int64_t seq = request.value("seq", int64_t{0});
    const Json arguments = request.value("arguments", Json::object());
    auto handler = Handlers().find(command);
    if (handler == Handlers().end()) {
      Respond(seq, command, false, Json::object(), "not supported: " + command);
      return;
    }
    (this->*handler->second)(seq, command, arguments);
  }

  using Handler = void (Adapter::*)(int64_t, const std::string&, const Json&);
  static const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"initialize", &Adapter::Initialize},
        {"launch", &Adapter::Launch},
        {"setBreakpoints", &Adapter::SetBreakpoints},
        {"setExceptionBreakpoints", &Adapter::SetExceptionBreakpoints},
        {"configurationDone", &Adapter::ConfigurationDone},
        {"threads", &Adapter::Threads},
        {"stackTrace", &Adapter::StackTrace},
        {"scopes", &Adapter::Scopes},
        {"variables", &Adapter::Variables},
        {"evaluate", &Adapter::Evaluate},
        {"continue", &Adapter::Continue},
        {"next", &Adapter::Next},
        {"stepIn", &Adapter::StepIn},
        {"stepOut", &Adapter::StepOut},
        {"pause", &Adapter::Pause},
        {"disconnect", &Adapter::Disconnect},
        {"terminate", &Adapter::Disconnect},
    };
    return handlers;
  }

  void Initialize(int64_t seq, const std::string& command, const Json&) {
    // The same answer `morven debug --dap` gives before the program runs, taken from the shared
    // header.
    Respond(seq, command, true, AdapterCapabilities());
  }

  void Launch(int64_t seq, const std::string& command, const Json&) {
    Respond(seq, command, true);
    Event("initialized");
  }

  void SetBreakpoints(int64_t seq, const std::string& command, const Json& arguments) {
    // The requested list is walked twice: once to collect the program lines that replace all line
    // breakpoints together, and once to answer each request in order. The second walk takes
    // numbers in the order the first walk pushed lines, so ReplaceLineBreakpoints has to return
    // one number per line, in that order.
    std::vector<int32_t> lines;
    Json result = Json::array();
    for (const Json& wanted : arguments.value("breakpoints", Json::array())) {
      std::optional<int32_t> line = ProgramLineOf(wanted.value("line", int64_t{0}));
      if (line) lines.push_back(*line);
    }
    const std::vector<int32_t> numbers = ReplaceLineBreakpoints(lines);
    size_t next = 0;
    for (const Json& wanted : arguments.value("breakpoints", Json::array())) {
      std::optional<int32_t> line = ProgramLineOf(wanted.value("line", int64_t{0}));
      if (!line) {
        result.push_back(Json{{"verified", false}, {"message", "no statement at or after this line"}});
        continue;
      }
      result.push_back(Json{{"id", numbers[next++]},
                            {"verified", true},
                            {"line", static_cast<int64_t>(ListingLineOf(*line))},
                            {"source", source_}});
    }
    Respond(seq, command, true, Json{{"breakpoints", result}});
  }

  void SetExceptionBreakpoints(int64_t seq, const std::string& command, const Json& arguments) {
    // Only the "errors" filter counts; an empty filter list turns breaking on errors off.
    bool errors = false;
    for (const Json& filter : arguments.value("filters", Json::array()))
      if (filter.is_string() && filter.get<std::string>() == kErrorsFilter) errors = true;
    SetBreakOnErrors(errors);
    Respond(seq, command, true);
  }

  void ConfigurationDone(int64_t seq, const std::string& command, const Json&) {
    Respond(seq, command, true);
    // Ends the entry wait in Stopped once this handler returns.
    configured_ = true;
    ResumeRun(Resume::kContinue);
  }

  void Threads(int64_t seq, const std::string& command, const Json&) {
    Respond(seq, command, true, Json{{"threads", Json::array({Json{{"id", kThread}, {"name", "program"}}})}});
  }

  void StackTrace(int64_t seq, const std::string& command, const Json&) {
    Json frames = Json::array();
    int id = 1;
    for (const Frame& f : Frames()) {
      frames.push_back(Json{{"id", id++},
                            {"name", FrameName(f)},
                            {"source", source_},
                            {"line", static_cast<int64_t>(ListingLineOf(f.line))},
                            {"column", 1}});
    }
    Respond(seq, command, true, Json{{"stackFrames", frames}, {"totalFrames", frames.size()}});
  }

  void Scopes(int64_t seq, const std::string& command, const Json&) {
    Json scopes =
        Json::array({Json{{"name", "Variables"}, {"variablesReference", kVariablesReference}, {"expensive", false}},
                     Json{{"name", "Registers"}, {"variablesReference", kRegistersReference}, {"expensive", false}}});
    Respond(seq, command, true, Json{{"scopes", scopes}});
  }

  void Variables(int64_t seq, const std::string& command, const Json& arguments) {
    Json variables = Json::array();
    auto add = [&variables](const std::string& name, const std::string& value) {
      variables.push_back(Json{{"name", name}, {"value", value}, {"variablesReference", 0}});
    };
    // Each register line reads "name = value" and is split at its first " = "; the error text is
    // not used.
    if (arguments.value("variablesReference", 0) == kRegistersReference) {
      std::string error;
      for (const std::string& line : PrintLines("$registers", error)) {
        const size_t equals = line.find(" = ");
        add(line.substr(0, equals), line.substr(equals + 3));
      }
    } else {
      // The names a statement finds now: the newest variable of each name.
      std::vector<std::string> seen;
      // The first visit of a name wins, and the kinds come in the order integer, long, float,
      // string, so the same name in a later kind is hidden.
      auto visit = [&](std::string_view name, const std::string& value) {
        // Names are converted from code page 1252 to UTF-8, as nlohmann's dump expects UTF-8 text.
        const std::string text = platform::Cp1252ToUtf8(name);
        for (const std::string& s : seen)
          if (s == text) return;
        seen.push_back(text);
        add(text, value);
      };
      IntVars.ForEachVariable([&](std::string_view n, int32_t v) { visit(n, std::to_string(v)); });
      LongVars.ForEachVariable([&](std::string_view n, int32_t v) { visit(n, std::to_string(v)); });
      FloatVars.ForEachVariable([&](std::string_view n, double v) { visit(n, NumberForTrace(v)); });
      StringVars.ForEachVariable([&](std::string_view n, const ShortString& v) { visit(n, QuotedForTrace(v.View())); });
    }
    Respond(seq, command, true, Json{{"variables", variables}});
  }

  void Evaluate(int64_t seq, const std::string& command, const Json& arguments) {
    std::string error;
    const std::vector<std::string> lines = PrintLines(arguments.value("expression", ""), error);
    if (lines.empty()) {
      Respond(seq, command, false, Json::object(), error);
      return;
    }
    std::string result;
    for (const std::string& line : lines) result += (result.empty() ? "" : "\n") + line;
    // A single value shows without its name.
    if (lines.size() == 1) result = lines[0].substr(lines[0].find(" = ") + 3);
    Respond(seq, command, true, Json{{"result", result}, {"variablesReference", 0}});
  }

  void ResumeWith(int64_t seq, const std::string& command, Resume how) {
    // Responds before resuming; resumed_ then ends the Serve of the current stop.
    Respond(seq, command, true, Json{{"allThreadsContinued", true}});
    ResumeRun(how);
    resumed_ = true;
  }
  void Continue(int64_t seq, const std::string& command, const Json&) { ResumeWith(seq, command, Resume::kContinue); }
  void Next(int64_t seq, const std::string& command, const Json&) { ResumeWith(seq, command, Resume::kNext); }
  void StepIn(int64_t seq, const std::string& command, const Json&) { ResumeWith(seq, command, Resume::kStep); }
  void StepOut(int64_t seq, const std::string& command, const Json&) {
    // At the top level there is no caller to return to, so this continues instead.
    ResumeWith(seq, command, CallDepth == 0 ? Resume::kContinue : Resume::kFinish);
  }

  void Pause(int64_t seq, const std::string& command, const Json&) {
    Respond(seq, command, true);
    RequestPause();
  }

  void Disconnect(int64_t seq, const std::string& command, const Json&) {
    // Responds before Shutdown ends the run with exit code 255.
    Respond(seq, command, true);
    Shutdown(255);
  }

  Channel channel_;
  // Continues the numbering that `morven debug --dap` began.
  int64_t seq_;
  bool stop_on_entry_;
  bool configured_ = false;
  bool resumed_ = false;
  Json source_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeAdapter() { return std::make_unique<Adapter>(); }

}  // namespace morven::debugger
