#pragma once
// Calls into 16-bit libraries through the bridge program: the runtime writes the
// arguments into a parameter file, starts the bridge program (MORVEN_BRIDGE) with the
// library, function, description and result type, waits for its signal file and reads
// the result and the changed area contents back. docs/libraries.md describes the
// interface the bridge program meets.
#include <cstdint>

namespace morven {

// A definition body "*" lib "," func "," desc "," rettype: RestOfLine at the "*"; the
// call's arguments are in ArgSlots 1..count.
void CallThroughBridge(int32_t count);

}  // namespace morven
