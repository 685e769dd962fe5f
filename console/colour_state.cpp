#include "console/colour_state.h"

namespace morven {

bool TrueColorMode = false;

}  // namespace morven
