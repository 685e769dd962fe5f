#pragma once
// The runtime's own notes on standard error ("morvrun: ..." and a line end): bad
// settings, files it cannot write, lines of the input script that do not fit. What the
// program shows goes to its window and the event log instead.
namespace morven::platform {

// printf-style; the prefix and the line end are added here.
[[gnu::format(printf, 1, 2)]] void Diagnose(const char* format, ...);

}  // namespace morven::platform
