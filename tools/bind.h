#pragma once
#include <string>

namespace morven {

// morven bind PROGRAM.mvc OUTPUT [--runtime PATH] [--desktop NAME [--icon ICON]]:
// writes a stand-alone executable, and with --desktop a menu entry for it.
// argv[0] is "bind". Returns the process exit code.
int RunBind(int argc, char** argv);

// The runtime beside this tool, unless MORVEN_RUNTIME names another: what bind copies
// and debug runs.
std::string DefaultRuntime();

}  // namespace morven
