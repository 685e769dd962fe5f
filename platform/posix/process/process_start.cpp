#include "platform/posix/process/process_start.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/name_match.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/process/process.h"
#include "platform/posix/process/signals.h"

extern char** environ;

namespace morven::platform {
namespace {

// Windows' WinExec and CreateProcess numbers for a program that did not start.
constexpr uint32_t kFileNotFound = 2;
constexpr uint32_t kPathNotFound = 3;
constexpr uint32_t kBadFormat = 11;

// Started programs that nobody waits for; reaped as they are found ended, so they do
// not stay behind as zombies.
std::vector<pid_t> g_unwaited;

constexpr uint32_t kAccessDenied = 5;

// 0 for a program file that can be started, else Windows' number for why not.
uint32_t ProgramFileError(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return kFileNotFound;
  return access(path.c_str(), X_OK) == 0 ? 0 : kAccessDenied;
}

bool IsDirectory(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EndsWithExe(std::string_view name) {
  return name.size() > 4 && SameIgnoringCase(name.substr(name.size() - 4), ".EXE");
}

// The name without a directory or drive.
std::string_view BaseName(std::string_view name) {
  size_t cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// MORVEN_PROGRAM_<NAME>: NAME is the base name without ".EXE", upper case, with
// characters other than letters and digits as "_".
std::string MappingVariable(std::string_view program) {
  std::string_view stem = BaseName(program);
  if (EndsWithExe(stem)) stem.remove_suffix(4);
  std::string key = "MORVEN_PROGRAM_";
  for (char c : stem) {
    char u = AsciiUpper(c);
    key += ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) ? u : '_';
  }
  return key;
}

// The spellings a Windows program name may have on the host: as written, without
// ".EXE", and both in lower case.
std::vector<std::string> Spellings(std::string_view name) {
  std::vector<std::string> forms{std::string(name)};
  if (EndsWithExe(name)) forms.emplace_back(name.substr(0, name.size() - 4));
  for (size_t i = 0, n = forms.size(); i < n; ++i) {
    std::string lower = forms[i];
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower != forms[i]) forms.push_back(lower);
  }
  return forms;
}

// A program name with a directory: through the host mapping of file names.
HostCommand FindByPath(std::string_view name) {
  uint32_t error = kFileNotFound;
  for (const std::string& form : Spellings(name)) {
    std::string host = HostPath(form);
    uint32_t e = ProgramFileError(host);
    if (e == 0) return {{host}, 0};
    if (e != kFileNotFound) error = e;
  }
  std::string host = HostPath(name);
  std::string dir = host.substr(0, host.find_last_of('/') + 1);
  if (!dir.empty() && !IsDirectory(dir)) return {{}, kPathNotFound};
  return {{}, error};
}

// A bare program name: the current directory, then the search path, as Windows looks
// in the current directory before the path.
HostCommand FindBySearch(std::string_view name) {
  std::vector<std::string> dirs{"."};
  std::string path = EnvironmentValue("PATH");
  for (size_t start = 0; start <= path.size();) {
    size_t colon = std::min(path.find(':', start), path.size());
    if (colon > start) dirs.push_back(path.substr(start, colon - start));
    start = colon + 1;
  }
  uint32_t error = kFileNotFound;
  for (const std::string& form : Spellings(name)) {
    std::string utf8 = Cp1252ToUtf8(form);
    for (const std::string& dir : dirs) {
      std::string candidate = dir == "." ? "./" + HostPath(form) : dir + "/" + utf8;
      uint32_t e = ProgramFileError(candidate);
      if (e == 0) return {{candidate}, 0};
      if (e != kFileNotFound && error == kFileNotFound) error = e;
    }
  }
  return {{}, error};
}

// The environment of a started program: the runtime's, without the variables that
// belong to this run alone (its log, input script, snapshot and screen text), so that
// a started morvrun does not write into this run's files or take its input.
std::vector<char*> ChildEnvironment() {
  static constexpr std::string_view kRunOnly[] = {
      "MORVEN_LOG=", "MORVEN_INPUT=", "MORVEN_SNAPSHOT=", "MORVEN_SCREEN_TEXT="};
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    if (std::none_of(std::begin(kRunOnly), std::end(kRunOnly),
                     [&](std::string_view v) { return entry.substr(0, v.size()) == v; }))
      env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

uint32_t StartError(int host_errno) {
  if (host_errno == ENOEXEC) return kBadFormat;
  uint32_t code = static_cast<uint32_t>(ErrorCode(host_errno));
  return code < 32 ? code : 0;
}

}  // namespace

HostCommand MapCommandLine(std::string_view command_line) {
  std::vector<std::string> args = SplitCommandLine(command_line);
  if (args.empty() || args[0].empty()) return {{}, kFileNotFound};
  HostCommand command;
  std::string mapped = EnvironmentValue(MappingVariable(args[0]));
  if (!mapped.empty()) {
    command.argv = SplitCommandLine(mapped);  // host text already
    if (command.argv.empty()) return {{}, kFileNotFound};
  } else {
    std::string_view name = args[0];
    bool has_directory = name.find_first_of("\\/:") != std::string_view::npos;
    command = has_directory ? FindByPath(name) : FindBySearch(name);
    if (command.argv.empty()) return command;
  }
  for (size_t i = 1; i < args.size(); ++i) command.argv.push_back(Cp1252ToUtf8(args[i]));
  return command;
}

StartedProgram StartProgram(std::string_view command_line) {
  HostCommand command = MapCommandLine(command_line);
  if (command.argv.empty()) {
    ReapEndedPrograms();
    return {0, command.error};
  }
  return StartHostCommand(std::move(command.argv));
}

StartedProgram StartHostCommand(std::vector<std::string> args) {
  ReapEndedPrograms();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  std::vector<char*> env = ChildEnvironment();
  // The program starts with no signal blocked, whatever the runtime's threads block.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  int failed = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), env.data());
  posix_spawnattr_destroy(&attr);
  if (failed != 0) return {0, StartError(failed)};
  g_unwaited.push_back(pid);
  return {pid, 0};
}

bool WaitForProgram(int process) {
  std::erase(g_unwaited, process);
  // Sleep until the program ends or the host asks the run to end, whichever comes
  // first. A process descriptor wakes the sleep at the program's end; where the host
  // has none, the sleep looks again every few milliseconds.
  constexpr int kLookAgainMs = 50;
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
  pollfd watch[2] = {{EndSignalWakeFd(), POLLIN, 0}, {pidfd, POLLIN, 0}};
  bool ended = false;
  while (!EndSignalPending()) {
    pid_t r = waitpid(process, nullptr, WNOHANG);
    if (r == process || (r < 0 && errno != EINTR)) {
      ended = true;
      break;
    }
    poll(watch, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : kLookAgainMs);
  }
  if (pidfd >= 0) close(pidfd);
  if (!ended) g_unwaited.push_back(process);  // the run is ending; reaped if it goes on
  return ended;
}

void ReapEndedPrograms() {
  std::erase_if(g_unwaited, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace morven::platform
