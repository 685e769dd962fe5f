#pragma once
// The Debug Adapter Protocol on standard input and output, for editors that debug
// over it (VS Code, Neovim, Emacs): the program is shown as its listing (written to a
// file at the start), breakpoints are set on the listing's lines, and the one thread
// is the program. `morven debug --dap` answers the editor's first requests
// (initialize, launch) and then starts morvrun in its place with the launch's program
// and arguments (MORVEN_DEBUG=dap, MORVEN_DEBUG_LAUNCH_SEQ: the launch request to
// answer, MORVEN_DEBUG_SEQ: the next sequence number, MORVEN_DEBUG_STOP_ON_ENTRY=1,
// MORVEN_DEBUG_LISTING: the listing the editor shows).
#include <memory>

#include "debugger/session.h"

namespace morven::debugger {

std::unique_ptr<FrontEnd> MakeAdapter();

}  // namespace morven::debugger
