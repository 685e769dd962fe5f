/*
 * Ends the run when a program reaches behaviour the runtime lacks. NotAvailable writes a
 * diagnostic naming the current line and exits with kExitNotAvailable.
 */
#include "core/not_built.h"

#include <cstdio>
#include <string>

#include "core/program_state.h"
#include "core/shutdown.h"
#include "core/token_names.h"
#include "platform/posix/diagnostics.h"

namespace morven {

void NotAvailable(std::string_view what) {
  platform::Diagnose("line %d: %.*s is not available in this version of the runtime",
               static_cast<int>(CurrentLine), static_cast<int>(what.size()), what.data());
  Shutdown(kExitNotAvailable);
}

void CommandNotAvailable() {
  char what[64];
  const char* mnemonic = TokenMnemonic(CommandToken);
  // snprintf cuts the text to fit the 64-byte buffer.
  std::snprintf(what, sizeof what, "command token 0x%02X (%s)", CommandToken, mnemonic ? mnemonic : "no mnemonic");
  NotAvailable(what);
}

}  // namespace morven
