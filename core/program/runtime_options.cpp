/*
 * Handles --help and --version before any program loads, but only when argv[1] could not mean a
 * program: nothing is appended, and no file of that name exists. RunRuntimeOption returns nullopt
 * whenever the arguments are left to the loader, so the caller goes on loading; otherwise it
 * prints the text and returns the exit code. The file test repeats the loader's ".MVC" rule, so
 * both agree on what a bare name means.
 */
#include "core/program/runtime_options.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/program/appended_program.h"
#include "core/version.h"
#include "platform/posix/files/host_files.h"

namespace morven {
namespace {

// The same text as morvrun(1) in short; tests/package checks that both name the same
// options and variables.
constexpr const char kHelp[] =
    "usage: morvrun [PROGRAM[.mvc] [ARGUMENT...]]\n"
    "       morvrun --help\n"
    "       morvrun --version\n"
    "\n"
    "Runs a compiled MORVEN program. Without PROGRAM a file dialog asks for one; a\n"
    "stand-alone program runs the program appended to it. Every ARGUMENT belongs to\n"
    "the program. --help and --version count only as the first argument, and only\n"
    "when no program is appended and no file of that name (or with .MVC added) exists.\n"
    "\n"
    "Environment:\n"
    "  MORVEN_HEADLESS=1              no visible window (also without a display)\n"
    "  MORVEN_LOG=PATH                the event log, JSON Lines; - for standard error\n"
    "  MORVEN_INPUT=PATH              a script of user actions\n"
    "  MORVEN_SCREEN=WxH              the size of the headless display (1024x768)\n"
    "  MORVEN_SNAPSHOT=PATH.png       the main window's picture at every exit\n"
    "  MORVEN_SCREEN_TEXT=PATH        the text screen at every exit\n"
    "  MORVEN_ERROR_EXIT=N            the exit code after a fatal error (0 to 255)\n"
    "  MORVEN_COMn=DEVICE             the device of serial port COMn (/dev/ttyS<n-1>)\n"
    "  MORVEN_PROGRAM_NAME=COMMAND    the host command for the Windows program NAME\n"
    "  MORVEN_VIRTUAL_CLOCK=1         the tick count moves only with the script's waits\n"
    "  MORVEN_PRINTER=pdf:DIR|QUEUE|none  where print jobs go (CUPS' default)\n"
    "  MORVEN_AUDIO=none|default|wav:PATH  where sounds go (none when headless)\n"
    "  MORVEN_SOUNDFONT=PATH.sf2      the synthesizer's General MIDI sound font\n"
    "  MORVEN_ODBC_LIBRARY=NAME       the ODBC driver manager (libodbc.so.2)\n"
    "  MORVEN_REGISTRY=DIR            the registry store (~/.config/morven/registry)\n"
    "  MORVEN_LIBRARY_PATH=DIRS       where library calls look for libraries (a:b)\n"
    "  MORVEN_BRIDGE=PROGRAM          the bridge program for 16-bit library calls\n"
    "  MORVEN_BRIDGE_TIMEOUT=SECONDS  how long a bridge call waits (60)\n"
    "  MORVEN_DRIVE_X=DIR             the directory of drive X: (A to Z)\n"
    "  MORVEN_CACHES=0                the interpreter without its caches (same results)\n"
    "  MORVEN_TRACE=CHANNELS          trace lines,calls,vars,errors,messages,gdi,dbase,\n"
    "                                 sql,sound,process (or all) on standard error\n"
    "  MORVEN_TRACE_FILE=PATH         the trace into PATH instead\n"
    "  MORVEN_PROFILE=PATH            the line profile (callgrind format) at every exit\n"
    "  MORVEN_START_IN_PROGRAM_DIR=1  run in the program file's directory\n"
    "\n"
    "Settings file: PROGRAM.mvc.env beside the program may set MORVEN_DRIVE_X,\n"
    "MORVEN_COMn, MORVEN_PROGRAM_NAME, MORVEN_SOUNDFONT, MORVEN_ODBC_LIBRARY,\n"
    "MORVEN_LIBRARY_PATH and MORVEN_BRIDGE, one NAME=VALUE a line; the environment\n"
    "wins over it.\n"
    "\n"
    "Exit codes: 0 the program ended, 1 not a compiled program, 2 no program file,\n"
    "3 automation failure or a feature not available, 255 quit, break key or signal.\n"
    "More in morvrun(1).\n";

// Uses the same host-path mapping as the loader, so a name is tested where the loader would open
// it.
bool FileExists(std::string_view name) { return platform::HostFileExists(platform::HostPath(name)); }

// An option counts only when the loader would not find a program by that name: the
// name itself, or (without a ".") the name with ".MVC" added, as the loader tries it.
bool NamesNoFile(std::string_view name) {
  // A file literally named "--help" wins: the argument is then that program's name.
  if (FileExists(name)) return false;
  // For "--version", which has no ".", the name "--version.MVC" is also tried; if it exists the
  // loader would load it, so the option does not count. A name with a "." gets no suffix in the
  // loader, so only the name itself is tested.
  return name.find('.') != std::string_view::npos || !FileExists(std::string(name) + ".MVC");
}

}  // namespace

std::optional<int> RunRuntimeOption(int argc, char** argv) {
  // An appended program takes every argument as its own, so even "--help" is passed to it; with no
  // argument there is nothing to check.
  if (argc < 2 || AppendedProgramPosition() != 0) return std::nullopt;
  std::string_view option = argv[1];
  // Only exact matches count; "--HELP" or "--help=x" go to the loader as program names.
  if (option != "--help" && option != "--version") return std::nullopt;
  if (!NamesNoFile(option)) return std::nullopt;
  if (option == "--help") std::fputs(kHelp, stdout);
  else std::printf("morvrun %s\n", kMorvenVersion);
  // A failed flush, such as a closed or full standard output, gives exit code 1, so the caller
  // learns that the text was not written.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace morven
