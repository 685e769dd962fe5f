#pragma once
// The runtime's own command-line options, "--help" and "--version". Command-line
// arguments belong to the MORVEN program; these two are the only exceptions, and only
// where no program could mean them (docs/automation.md, "Command line").
#include <optional>

namespace morven {

// When argv[1] is one of the runtime's options and counts as one, does what it asks
// (text on standard output) and returns the exit code; otherwise nullopt and nothing
// happened.
std::optional<int> RunRuntimeOption(int argc, char** argv);

}  // namespace morven
