/*
 * Handlers the main loop runs itself; each sets LineHandled, since a line left unhandled is run as
 * a user procedure call.
 */
#include "core/program/basic_commands.h"

#include "core/program/program_state.h"
#include "core/values/argument_reader.h"

namespace morven {

void NoOperationCommand() { LineHandled = true; }

void EvaluateLineCommand() {
  ReadArgument(' ', kKindAny);
  LineHandled = true;
}

void EvaluateFirstArgumentCommand() {
  ReadArgument(',', kKindAny);
  LineHandled = true;
}

void EndCommand() {
  StopRequested = true;
  LineHandled = true;
}

}  // namespace morven
