/*
 * Reads a compiled program, or the program appended to a Windows stand-alone executable, parses it
 * and writes its listing to OUT.mva or to standard output. A program with more lines than
 * kMaxLines is still disassembled, with only a warning.
 */
#include "tools/disassembler.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "core/listing/disassembly.h"
#include "tools/program_source.h"

namespace morven {

int RunDisassembler(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: morven dis IN.mvc [OUT.mva]\n";
    return 2;
  }
  const std::string in_path = argv[1];
  ProgramBytes source = ReadProgramBytes(in_path);
  if (!source.ok) {
    std::cerr << "morven dis: " << source.error << "\n";
    return 1;
  }
  const std::string& data = source.bytes;
  std::string error;
  // When parsing fails, the message gives the path and the parser's own error text, and the exit
  // code is 1.
  std::optional<listing::Program> program = listing::ParseProgramFile(data, &error);
  if (!program) {
    std::cerr << "morven dis: " << in_path << ": not a loadable MORVEN program: " << error << "\n";
    return 1;
  }
  if (program->lines.size() > static_cast<size_t>(kMaxLines)) {
    std::cerr << "morven dis: warning: " << in_path << " has " << program->lines.size()
              << " lines; morvrun loads at most " << kMaxLines << "\n";
  }
  std::string text = listing::Disassemble(*program);
  if (argc == 3) {
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checked after close, so a failure while writing out the last buffered bytes is caught too.
    if (!out) {
      std::cerr << "morven dis: cannot write " << argv[2] << "\n";
      return 1;
    }
  } else {
    std::cout << text;
    std::cout.flush();
    // A failed write to standard output gives exit code 1 without a message.
    if (!std::cout) return 1;
  }
  return 0;
}

}  // namespace morven
