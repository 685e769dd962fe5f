#pragma once
// Starting another program without waiting for it (the bridge program of 16-bit library
// calls, WinExec, ShellExecute): posix_spawnp in the current directory with the
// runtime's environment. The program's end is collected later, without blocking, so
// no ended child lingers.
#include <cstdint>
#include <string>
#include <vector>

namespace morven::platform {

// Starts program (a path, or a name looked up in PATH) with the arguments (UTF-8;
// argv[0] is the program itself). Returns false when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Collects the programs started here that have ended.
void CollectEndedPrograms();

// Milliseconds of a clock that only moves forward, whatever the virtual clock says:
// for time limits on what other programs do.
uint64_t MonotonicMilliseconds();

}  // namespace morven::platform
