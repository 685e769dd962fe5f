// morven bind: a stand-alone program is a copy of morvrun with the compiled program
// appended and the copy's position field set to where the program starts; with
// --desktop also a menu entry for it. See docs/standalone.md.
#include "tools/bind.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/program/appended_program.h"
#include "core/program/program_file_format.h"
#include "platform/posix/files/atomic_file.h"
#include "platform/posix/files/host_files.h"
#include "tools/desktop_entry.h"
#include "tools/program_source.h"

namespace morven {
namespace {

// Prints the message with the tool's prefix to standard error and returns 1, so callers can return
// its result directly as the exit code.
int Fail(const std::string& message) {
  std::fprintf(stderr, "morven bind: %s\n", message.c_str());
  return 1;
}

// The menu entry of the stand-alone program just written: it starts the program in the
// program's own directory, where its data lies beside it.
int WriteDesktopEntry(const std::string& executable_path, const std::string& name,
                      const std::optional<std::string>& icon) {
  DesktopEntry entry;
  entry.name = name;
  entry.executable = platform::CanonicalPath(executable_path);
  // The working directory is the executable's path up to its last slash; for a program directly
  // under the root, such as "/app", that prefix is empty, hence the fallback to "/".
  entry.directory = entry.executable.substr(0, entry.executable.rfind('/'));
  if (entry.directory.empty()) entry.directory = "/";
  // The default icon stays unless --icon was given.
  entry.icon = kDefaultDesktopIcon;
  // An icon given as a file is named by its absolute path; anything else is a theme name.
  if (icon)
    entry.icon = icon->find('/') != std::string::npos || platform::HostFileExists(*icon)
                     ? platform::CanonicalPath(*icon)
                     : *icon;

  std::string directory = UserApplicationsDirectory();
  // UserApplicationsDirectory returns empty only when neither variable holds an absolute path.
  if (directory.empty()) return Fail("no applications directory: neither XDG_DATA_HOME nor HOME is set");
  if (platform::MakeDirectories(directory) != 0) return Fail("cannot create " + directory);
  // The entry's file name depends only on the executable's file name, so binding to the same
  // output name again rewrites the same entry.
  std::string path = directory + "/" + DesktopFileName(entry.executable);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DesktopEntryText(entry);
  out.close();
  // Checked after close, so write errors raised when the stream flushes are caught too.
  if (!out) return Fail("cannot write " + path);
  std::printf("%s\n", path.c_str());
  return 0;
}

}  // namespace

std::string DefaultRuntime() {
  // MORVEN_RUNTIME wins when set; an empty value counts as unset.
  if (const char* env = std::getenv("MORVEN_RUNTIME"); env != nullptr && *env != '\0') return env;
  const std::string self = platform::OwnExecutablePath();
  size_t slash = self.rfind('/');
  // For example, /usr/bin/morven gives /usr/bin/morvrun, and a path without a slash gives
  // ./morvrun.
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/morvrun";
}

int RunBind(int argc, char** argv) {
  std::string program_path, output_path, runtime_path = DefaultRuntime();
  std::optional<std::string> desktop_name, icon;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option takes a value only when another argument follows it; a trailing "--runtime" falls
    // through and is taken as a positional argument.
    if (arg == "--runtime" && i + 1 < argc) runtime_path = argv[++i];
    else if (arg == "--desktop" && i + 1 < argc) desktop_name = argv[++i];
    else if (arg == "--icon" && i + 1 < argc) icon = argv[++i];
    else if (program_path.empty()) program_path = arg;
    else if (output_path.empty()) output_path = arg;
    else return Fail("unexpected argument " + arg);
  }
  if (program_path.empty() || output_path.empty())
    return Fail("usage: morven bind PROGRAM.mvc|PROGRAM.EXE OUTPUT [--runtime PATH] [--desktop NAME [--icon ICON]]");
  if (icon && !desktop_name) return Fail("--icon belongs to --desktop NAME");
  if (desktop_name && desktop_name->empty()) return Fail("--desktop needs a name for the menu");

  // ReadProgramBytes accepts a .mvc file or a Windows stand-alone executable, and gives the
  // program bytes either way.
  ProgramBytes source = ReadProgramBytes(program_path);
  if (!source.ok) return Fail(source.error);
  std::string program = std::move(source.bytes), runtime;
  // A file shorter than the program header is refused before its magic is tested.
  if (program.size() < kProgramHeaderSize || !HasProgramMagic(program))
    return Fail(program_path + " is not a compiled MORVEN program");
  if (!ReadWholeFile(runtime_path, runtime)) return Fail("cannot read the runtime " + runtime_path);

  const std::string marker = std::string("MORVEN:APPENDED") + "-PROGRAM:";
  size_t at = runtime.find(marker);
  // The second search, starting just past the first hit, refuses a runtime holding the marker
  // twice, since the field to patch would be ambiguous.
  if (at == std::string::npos || runtime.find(marker, at + 1) != std::string::npos)
    return Fail(runtime_path + " does not hold exactly one position field");
  constexpr size_t kPositionSize = sizeof(AppendedProgramField::position);
  size_t field = at + marker.size();
  if (field + kPositionSize > runtime.size()) return Fail(runtime_path + " ends inside its position field");
  // An unbound runtime has an all-zero position field; any other value means a program is already
  // appended.
  if (runtime.compare(field, kPositionSize, std::string(kPositionSize, '\0')) != 0)
    return Fail(runtime_path + " is already a stand-alone program");
  static_assert(sizeof("MORVEN:APPENDED-PROGRAM:") - 1 == kAppendedProgramMarkerSize);
  // The appended program starts where the runtime ends, so its offset is the runtime's size and
  // must fit 32 bits.
  if (runtime.size() > UINT32_MAX) return Fail(runtime_path + " is too large for a 32-bit position");

  auto position = static_cast<uint32_t>(runtime.size());
  // Stored little-endian: a size of 0x01234567 writes the bytes 67 45 23 01.
  for (size_t i = 0; i < kPositionSize; ++i) runtime[field + i] = static_cast<char>(position >> (8 * i));

  std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
  out.write(runtime.data(), static_cast<std::streamsize>(runtime.size()));
  // The output is the patched runtime followed directly by the program bytes.
  out.write(program.data(), static_cast<std::streamsize>(program.size()));
  out.close();
  if (!out) return Fail("cannot write " + output_path);
  if (!platform::MakeExecutable(output_path)) return Fail("cannot make " + output_path + " executable");
  // The desktop entry is written only after the executable exists, and its result becomes the exit
  // code.
  return desktop_name ? WriteDesktopEntry(output_path, *desktop_name, icon) : 0;
}

}  // namespace morven
