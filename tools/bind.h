#pragma once

namespace morven {

// morven bind PROGRAM.mvc OUTPUT [--runtime PATH] [--desktop NAME [--icon ICON]]:
// writes a stand-alone executable, and with --desktop a menu entry for it.
// argv[0] is "bind". Returns the process exit code.
int RunBind(int argc, char** argv);

}  // namespace morven
