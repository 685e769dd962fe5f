#pragma once
// Starting host programs for the Windows command lines programs give. The line is
// split by Windows' rules (platform/command_line.h), its program name goes through the
// program mapping (MORVEN_PROGRAM_<NAME>, the host mapping of file names, ".EXE"
// dropped where the host program has none, the search path), and the program is
// started with posix_spawn. docs/host.md describes the mapping.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morven::platform {

// The host command (program path first, UTF-8) for a command line in Windows-1252,
// or the Windows error number why there is none: 2 the program was not found, 3 its
// directory was not found.
struct HostCommand {
  std::vector<std::string> argv;
  uint32_t error = 0;
};
HostCommand MapCommandLine(std::string_view command_line);

// A started program, or why it could not start (Windows' numbers below 32: 2 not
// found, 3 path not found, 5 access denied, 11 not an executable program, 0 any other
// failure).
struct StartedProgram {
  int process = 0;  // the host process id; 0 when it did not start
  uint32_t error = 0;
};

// Starts the program of a command line; does not wait for it. Programs started
// earlier that have ended meanwhile are reaped here.
StartedProgram StartProgram(std::string_view command_line);

// Starts a host command (program first, searched on PATH when it has no "/");
// programs started earlier that have ended meanwhile are reaped here.
StartedProgram StartHostCommand(std::vector<std::string> argv);

// Collects the started programs that have ended (nobody waits for them otherwise).
void ReapEndedPrograms();

// Waits until the process has ended, without handling window messages. Returns early
// (false) when the host asks the run to end meanwhile (SIGINT, SIGTERM, SIGHUP).
bool WaitForProgram(int process);

}  // namespace morven::platform
