// morven extract: the program out of a Windows stand-alone executable (the Windows
// runtime with the program appended, its position in the field at byte 128), written
// as the .mvc file it was bound from. See docs/standalone.md.
#include "tools/extract.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/name_match.h"
#include "tools/program_source.h"

namespace morven {
namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morven extract: %s\n", message.c_str());
  return 1;
}

// KUNDEN.EXE gives KUNDEN.MVC, kunden.exe kunden.mvc: the executable's name with the
// extension of compiled programs in the letter case of its own; a name without ".exe"
// gets ".mvc" added.
std::string DefaultOutput(const std::string& executable) {
  size_t slash = executable.rfind('/');
  size_t dot = executable.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return executable + ".mvc";
  std::string extension = executable.substr(dot + 1);
  if (!SameIgnoringCase(extension, "exe")) return executable + ".mvc";
  return executable.substr(0, dot + 1) + (extension == "EXE" ? "MVC" : "mvc");
}

}  // namespace

int RunExtract(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: morven extract APP.EXE [OUT.MVC]\n", stderr);
    return 2;
  }
  const std::string executable = argv[1];
  const std::string output = argc == 3 ? argv[2] : DefaultOutput(executable);
  ProgramBytes source = ReadProgramBytes(executable);
  if (!source.ok) return Fail(source.error);
  if (!source.from_windows_executable)
    return Fail(executable + " is no Windows executable with an appended MORVEN program");
  if (output == executable) return Fail("the program cannot be written over the executable it comes from");
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(source.bytes.data(), static_cast<std::streamsize>(source.bytes.size()));
  out.close();
  if (!out) return Fail("cannot write " + output);
  std::printf("%s: the program from byte %u (%zu bytes) written to %s\n", executable.c_str(), source.start,
              source.bytes.size(), output.c_str());
  return 0;
}

}  // namespace morven
