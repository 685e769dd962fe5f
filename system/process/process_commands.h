#pragma once
// Commands that start programs, shut the host down and open help files.
#include <cstdint>
#include <string_view>

namespace morven {

// The `process` event of the log for every attempt to start a program (the process
// functions and commands, and the library functions that start programs): the
// command line as the program gave it, and the result (nullptr: null, for the
// commands, which check nothing).
void LogProcessStart(std::string_view command_line, const int32_t* result);

void ExecCommand();         // 0x92: start a program
void ChainCommand();        // 0x93: start a program and end the run
void ExitWindowsCommand();  // 0x60: shut down or restart the host (no effect on Linux)
void WinHelpCommand();      // 0x69: open a help file

}  // namespace morven
