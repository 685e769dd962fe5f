#pragma once

namespace morven {

// morven extract APP.EXE [OUT.MVC]: writes the program a Windows stand-alone
// executable carries as a compiled program file, byte for byte, and says where.
// argv[0] is "extract". Returns the process exit code.
int RunExtract(int argc, char** argv);

}  // namespace morven
