#pragma once
// `morven debug`: runs a program under the debugger. The debugger is part of the
// runtime: this command starts morvrun in its own place with MORVEN_DEBUG set.
namespace morven {

// morven debug [--batch FILE] PROGRAM [ARGUMENTS...] | morven debug --dap;
// argv[0] is "debug". Returns only when the runtime cannot be started.
int RunDebugger(int argc, char** argv);

}  // namespace morven
