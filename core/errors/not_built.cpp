/*
 * Reports a feature that is not built, giving the current line on the diagnostics output, then
 * ends the run with exit code 3.
 */
#include "core/errors/not_built.h"

#include <cstdio>
#include <string>

#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "platform/posix/host/diagnostics.h"

namespace morven {

// "%.*s" is given the length, because a string_view need not be null-terminated.
void NotAvailable(std::string_view what) {
  platform::Diagnose("line %d: %.*s is not available in this version of the runtime", static_cast<int>(CurrentLine),
                     static_cast<int>(what.size()), what.data());
  Shutdown(kExitNotAvailable);
}

}  // namespace morven
