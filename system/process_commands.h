#pragma once
// Commands that start programs, shut the host down and open help files.
namespace morven {

void ExecCommand();          // 0x92: start a program
void ChainCommand();         // 0x93: start a program and end the run
void ExitWindowsCommand();   // 0x60: shut down or restart the host (no effect on Linux)
void WinHelpCommand();       // 0x69: open a help file

}  // namespace morven
