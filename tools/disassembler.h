#pragma once
// `morven dis`: writes the listing (.mva) of a compiled program (.mvc).

namespace morven {

// morven dis IN.mvc [OUT.mva]; argv[0] is "dis". Returns the process exit code.
int RunDisassembler(int argc, char** argv);

}  // namespace morven
