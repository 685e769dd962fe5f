#include "console/colour_state.h"

#include "core/argument_reader.h"
#include "core/program_state.h"
#include "core/registers.h"

namespace morven {

bool TrueColorMode = false;

void SetTrueColorCommand() {
  ReadArgument(' ', kKindNumber);
  TrueColorMode = IntValue != 0;
  LineHandled = true;
}

}  // namespace morven
