// Starting other programs: run and wait (0x3D), start (0xFD, 0x92, 0x93); the
// shut-down and help commands. docs/processes.md describes the Linux side.
#include "system/process/process_commands.h"

#include <string>

#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/process/process_start.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"

namespace morven {
namespace {

// WinExec's result for a started program (any value above 31 means success).
constexpr int32_t kStartedResult = 33;

}  // namespace

void LogProcessStart(std::string_view command_line, const int32_t* result) {
  std::string json =
      "{\"event\":\"process\",\"command\":" + platform::JsonString(platform::Cp1252ToUtf8(command_line)) +
      ",\"result\":" + (result != nullptr ? std::to_string(*result) : std::string("null")) + "}";
  platform::LogEvent(json);
  if (Tracing(TraceChannel::kProcess))
    TraceEvent(TraceChannel::kProcess, "start " + QuotedForTrace(command_line) +
                                           (result != nullptr ? ": result " + std::to_string(*result) : std::string()));
}

namespace {

// The arguments of the functions: the command line and the show state (0 to 9,
// others count as 0). A Linux program has no show state to take; it is read for the
// arguments' sake.
std::string ReadCommandLineAndShowState() {
  ReadArgument(',', kKindRawString);
  std::string line(StringValue.View());
  ReadArgument(')', kKindAny);
  return line;
}

// WinExec: the program started, or Windows' error number below 32.
int32_t StartWithoutWaiting(std::string_view line) {
  platform::StartedProgram started = platform::StartProgram(line);
  return started.process != 0 ? kStartedResult : static_cast<int32_t>(started.error);
}

void StartFromCommand() {
  ReadArgument(' ', kKindRawString);
  std::string line(StringValue.View());
  StartWithoutWaiting(line);
  LogProcessStart(line, nullptr);
}

}  // namespace

void ExecCommand() {
  StartFromCommand();
  LineHandled = true;
}

void ChainCommand() {
  StartFromCommand();
  StopRequested = true;
  LineHandled = true;
}

// A user program cannot shut Linux down or restart it: the flag is read and nothing
// happens.
void ExitWindowsCommand() {
  ReadArgument(' ', kKindAny);
  LineHandled = true;
}

// The help file opens in the desktop's viewer for its kind (xdg-open); the topic has no
// counterpart there. Without a display there is no viewer to show it.
void WinHelpCommand() {
  ReadArgument(',', kKindRawString);
  std::string file(StringValue.View());
  ReadArgument(' ', kKindString);
  LineHandled = true;
  if (platform::IsHeadless() || file.empty()) return;
  platform::StartHostCommand({"xdg-open", platform::HostPath(file)});
}

// 0x3D: start and wait for the program's end; 1, or 0 when it could not start.
void RunAndWaitFunction() {
  std::string line = ReadCommandLineAndShowState();
  platform::StartedProgram started = platform::StartProgram(line);
  bool waited = started.process == 0 || platform::WaitForProgram(started.process);
  int32_t result = started.process != 0 ? 1 : 0;
  LogProcessStart(line, &result);
  // The host asked the run to end while it waited: it ends here (exit code 255).
  if (!waited) platform::EndRunIfSignalled();
  IntegerResult(result);
}

// 0xFD: start without waiting; WinExec's result.
void StartProgramFunction() {
  std::string line = ReadCommandLineAndShowState();
  int32_t result = StartWithoutWaiting(line);
  LogProcessStart(line, &result);
  IntegerResult(result, kTypeLong);
}

}  // namespace morven
