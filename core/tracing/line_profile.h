#pragma once
// The line profile (MORVEN_PROFILE=FILE): how often each line ran and the time spent
// on it, per procedure, with the calls between procedures and what they cost in all,
// written at every exit in the callgrind format. The program's listing is written
// beside it (FILE.mva) as the source the profile's lines refer to, so callgrind_annotate
// and KCachegrind show a program's hot lines. docs/debugging.md shows how to read it.
#include <cstdint>

namespace morven {

// True while a profile is being taken: one test per statement when it is not.
extern bool Profiling;

// Starts the profile of the loaded program when MORVEN_PROFILE asked for one, and
// lets the main loop watch statements when the profile or the lines trace needs it.
void StartLineProfile();

// Before each statement: the time since the previous statement is that statement's,
// and calls and returns since then are seen in the call depth.
void ProfileStatement();

}  // namespace morven
