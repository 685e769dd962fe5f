#pragma once
// The debugger's command line: GDB's commands where they fit, read from the terminal
// (with line editing and history) or from a batch file.
#include <memory>
#include <string>

#include "debugger/session.h"

namespace morven::debugger {

// Commands from the terminal, or from `batch_path` when it is not empty (the session
// then ends the run when the batch is used up while the program is stopped).
std::unique_ptr<FrontEnd> MakeCommandLine(const std::string& batch_path);

}  // namespace morven::debugger
