#pragma once
// What the parts of the debugger share about the session.
#include <string>

namespace morven::debugger {

// True while the debugger reads a value of its own: errors and warnings of that read
// are the debugger's business, not stops.
extern bool Evaluating;
// The message (UTF-8) of the last error or warning such a read raised.
extern std::string EvaluationError;

}  // namespace morven::debugger
