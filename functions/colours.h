#pragma once
// Colour numbers as programs write them; their mode is console state.
#include "console/colour_state.h"
