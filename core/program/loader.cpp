// A compiled program file (.mvc). Positions count from the start of the program data:
// 0 for an ordinary file, AppendedProgramPosition() for a stand-alone program. The
// constants for these places are in core/program/program_file_format.h.
//
// The header, 32 bytes:
//   offset  size  meaning
//        0     1  a blank; looked at only when a command-line argument is probed
//        1    10  "ZOX-MORVEN"; without it the data is no program (message 905)
//       11     1  format mark: "5" selects the indexed key scheme
//       12     8  not interpreted; key material an index may pick
//       20     2  key bytes; two blanks mean the lines are stored as they are
//       22     4  not interpreted; key material an index may pick
//       26     4  index bytes I1, I2, I3, I4 of the indexed key scheme
//       30     1  not interpreted; key material an index may pick
//       31     1  never used
//
// Then one record per program line, up to the end of the data (for a stand-alone
// program, the end of the executable):
//   offset  size  meaning
//        0     1  length L, 0 to 254; 255 is refused (message 902)
//        1     L  the line's bytes, each XORed with the scramble key
//
// The scramble key: 0 when both key bytes are blanks; with the indexed mark
// (B(I2) | B(I4)) & (B(I1) | B(I3)), where B(i) is header byte 19 + i and 0 past byte
// 30; otherwise the two key bytes or-ed. A file that ends inside a record is refused
// (message 906), and so is a line past the 32767th (message 901).
#include "core/program/loader.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/errors/message_table.h"
#include "core/errors/run_error.h"
#include "core/program/appended_program.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_file.h"
#include "core/program/program_file_format.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/tracing/line_profile.h"
#include "core/values/text_ops.h"
#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/process/program_start.h"
#include "platform/user/dialogs/file_dialog.h"
#include "platform/user/dialogs/message_box.h"

namespace morven {
namespace {

constexpr char kLoaderCaption[] = "M O R V E N \xB2";
// An argument names a program when its file starts with the blank and the magic text.
constexpr size_t kProbeSize = kMagicOffset + kProgramMagic.size();

enum : int { kExitInvalidProgram = 1, kExitNoProgram = 2 };

[[noreturn]] void LoaderFailure(int32_t message, std::string_view detail, int exit_code) {
  std::string text(MessageText(message));
  text += detail;
  platform::MessageBox(text, kLoaderCaption, platform::kMbIconError);
  Shutdown(exit_code);
}

// A program file chosen for loading: its name (Windows-1252) or the host path of the
// executable, and where the program starts in it; whether it is a Windows stand-alone
// executable named on the command line.
struct ProgramSource {
  std::string name;
  std::string host_path;
  uint64_t start = 0;
  bool windows_executable = false;
};

// Said after message 905 of a Windows executable that carries no program.
constexpr char kNoAppendedProgram[] = " ist ein Windows-Programm ohne angeh\xE4ngtes MORVEN\xB2-Programm.";

std::string ArgumentText(const char* arg) {
  std::string text;
  platform::Utf8ToCp1252(arg, text);
  return text;
}

bool ProbeIsProgram(const std::string& name) {
  std::string prefix;
  if (platform::ReadFilePrefix(platform::HostPath(name), kProbeSize, prefix) != platform::ReadStatus::Ok) return false;
  return prefix.size() == kProbeSize && prefix[kProbeBlankOffset] == ' ' && HasProgramMagic(prefix);
}

// A Windows stand-alone executable named as the program (it begins with "MZ") runs
// from the position in its field at byte 128, as the Windows runtime runs itself; one
// that carries no program is refused with a message that names it. Nothing for any
// other file.
std::optional<ProgramSource> WindowsExecutableSource(const std::string& name) {
  std::string host = platform::HostPath(name);
  // Only an executable is read whole (its program lies at its end).
  std::string mark, file;
  if (platform::ReadFilePrefix(host, kWindowsExecutableMark.size(), mark) != platform::ReadStatus::Ok ||
      mark != kWindowsExecutableMark || platform::ReadFileFrom(host, 0, file) != platform::ReadStatus::Ok)
    return std::nullopt;
  WindowsProgramPlace place = FindWindowsProgram(file);
  if (place.kind == WindowsExecutable::kNone) return std::nullopt;
  if (place.kind == WindowsExecutable::kWithoutProgram)
    LoaderFailure(905, "\r\n" + name + kNoAppendedProgram, kExitInvalidProgram);
  return ProgramSource{name, host, place.start, true};
}

ProgramSource ChooseProgram(int argc, char** argv) {
  ProgramSource source;
  bool have_argument = argc > 1;
  if (have_argument && ProbeIsProgram(ArgumentText(argv[1]))) {
    source.name = ArgumentText(argv[1]);
  } else if (uint32_t position = AppendedProgramPosition(); position != 0) {
    source.host_path = platform::OwnExecutablePath();
    source.name = ArgumentText(source.host_path.c_str());
    source.start = position;
    return source;
  } else if (!have_argument) {
    std::string title = std::string("MORVEN\xB2-") + std::string(MessageText(800));
    auto chosen = platform::FileOpenDialog(title, "Morven-Code (*.mvc)|*.MVC|All (*.*)|*.*");
    if (!chosen) LoaderFailure(803, "", kExitNoProgram);
    source.name = std::string(TrimBlanks(*chosen));
    return source;  // a chosen name is taken as it is
  } else if (auto windows = WindowsExecutableSource(ArgumentText(argv[1]))) {
    return *windows;
  } else {
    source.name = ArgumentText(argv[1]);
  }
  if (source.name.find('.') == std::string::npos) source.name += ".MVC";
  return source;
}

}  // namespace

void LoadProgram(int argc, char** argv) {
  CommandLine.clear();
  for (int i = 0; i < argc; ++i)
    CommandLine.push_back(ArgumentText(i == 0 ? platform::OwnExecutablePath().c_str() : argv[i]));
  ProgramSource source = ChooseProgram(argc, argv);
  if (source.windows_executable) {
    // The program sees the executable as its own file and the arguments after it as
    // its own, as when it was started on Windows.
    CommandLine.erase(CommandLine.begin());
    CommandLine[0] = platform::ProgramPath(platform::AbsolutePath(source.host_path));
  }
  StopRequested = false;
  if (source.host_path.empty()) source.host_path = platform::HostPath(source.name);
  ProgramHostPath = source.host_path;

  std::string data;
  if (platform::ReadFileFrom(source.host_path, source.start, data) != platform::ReadStatus::Ok)
    LoaderFailure(209, source.name, kExitNoProgram);
  ProgramLines program = ParseProgramData(data);
  if (program.message != 0) LoaderFailure(program.message, "", kExitInvalidProgram);
  LineCount = static_cast<int32_t>(program.lines.size()) - 1;
  LineTable = std::move(program.lines);
  ProgramHeader = data.substr(0, kProgramHeaderSize);
  StartLineProfile();
  ClearInterpreterCaches();
  platform::EnterProgram(source.host_path);

  CurrentLine = 0;
  PumpCounter = 0;
  ErrorState = 0;
  ErrorMode = 1;
  LastErrorNumber = 0;
  ProgramLoaded = true;
}

}  // namespace morven
