/*
 * Implements the command that sets whether program colour numbers are read as 24-bit or 15-bit.
 */
#include "console/colour_state.h"

#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"

namespace morven {

// A nonzero argument selects 24-bit colour numbers and zero selects 15-bit ones.
void SetTrueColorCommand() {
  ReadArgument(' ', kKindNumber);
  TrueColorMode = IntValue != 0;
  LineHandled = true;
}

}  // namespace morven
