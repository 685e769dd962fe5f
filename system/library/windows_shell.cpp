// KERNEL32 WinExec, SHELL32 ShellExecuteA, ADVAPI32 GetUserNameA, and the WINMM
// sound functions (through the sound subsystem's door, sound/sound_api.h).
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/name_match.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/host_identity.h"
#include "platform/posix/process/process_start.h"
#include "platform/run/automation_contract.h"
#include "sound/mci_errors.h"
#include "sound/sound_api.h"
#include "system/library/area_memory.h"
#include "system/library/windows_api.h"
#include "system/process/process_commands.h"

namespace morven::winapi {
namespace {

constexpr int32_t kStarted = 33;       // WinExec: above 31 means started
constexpr int32_t kShellStarted = 42;  // ShellExecute: above 32 means done
constexpr int32_t kShellNoAssociation = 31;

bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() && SameIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

// Starts a Windows command line as the process functions do (the program mapping of
// docs/host.md); false when the program could not start.
bool StartCommandLine(const std::string& command) { return platform::StartProgram(command).process != 0; }

// Hands a document, folder or address (UTF-8) to the desktop's opener.
bool OpenWithDesktop(const std::string& target) {
  return platform::StartHostCommand({"xdg-open", target}).process != 0;
}

bool IsAddress(std::string_view target) {
  return target.find("://") != std::string_view::npos || SameIgnoringCase(target.substr(0, 7), "mailto:");
}

int32_t Open(const std::string& file, const std::string& parameters, const std::string& directory) {
  if (IsAddress(file)) return OpenWithDesktop(platform::Cp1252ToUtf8(file)) ? kShellStarted : kShellNoAssociation;
  const bool relative = file.find_first_of("\\/:") == std::string::npos || file[0] == '.';
  const std::string name = relative && !directory.empty() ? directory + "\\" + file : file;
  if (HasExtension(name, ".exe") || HasExtension(name, ".com") || HasExtension(name, ".bat"))
    return StartCommandLine("\"" + name + "\" " + parameters) ? kShellStarted : kErrorFileNotFound;
  std::string host = platform::HostPath(name);
  platform::FileInfo info;
  if (!platform::GetFileInfo(host, info)) return kErrorFileNotFound;
  if (host[0] != '/') host = platform::CurrentDirectory() + "/" + host;  // the opener may run elsewhere
  return OpenWithDesktop(host) ? kShellStarted : kShellNoAssociation;
}

// The SND_ bits sndPlaySoundA knows: asynchronous, no default, memory, loop, no stop.
constexpr uint32_t kSoundFlagBits = 0x1F;

}  // namespace

// WinExec(command line, show state): above 31 when the program started, else 2.
int32_t WinExec(const int32_t* args) {
  std::optional<std::string> command = AreaText(args[0]);
  if (!command) return Fail(kErrorNoAccess);
  platform::StartedProgram started = platform::StartProgram(*command);
  const int32_t result = started.process != 0 ? kStarted : static_cast<int32_t>(started.error);
  LogProcessStart(*command, &result);
  return result;
}

// ShellExecuteA(window, operation, file, parameters, directory, show state): "open"
// (or none) and "explore" hand documents, folders and addresses to the desktop's
// opener (xdg-open) and start programs; other operations have no association here.
int32_t ShellExecuteA(const int32_t* args) {
  std::optional<std::string> operation = AreaTextOrEmpty(args[1]);
  std::optional<std::string> file = AreaText(args[2]);
  std::optional<std::string> parameters = AreaTextOrEmpty(args[3]);
  std::optional<std::string> directory = AreaTextOrEmpty(args[4]);
  if (!operation || !file || !parameters || !directory) return Fail(kErrorNoAccess);
  const bool opens =
      operation->empty() || SameIgnoringCase(*operation, "open") || SameIgnoringCase(*operation, "explore");
  const int32_t result = opens ? Open(*file, *parameters, *directory) : kShellNoAssociation;
  LogProcessStart(*file + (parameters->empty() ? "" : " " + *parameters), &result);
  return result;
}

// GetUserNameA(buffer, pointer to size): the size then counts the zero byte.
int32_t GetUserNameA(const int32_t* args) {
  int32_t size = 0;
  if (!GetAreaLong(args[1], size)) return Fail(kErrorNoAccess);
  std::string name;
  platform::Utf8ToCp1252(platform::UserName(), name);
  const auto needed = static_cast<int32_t>(name.size()) + 1;
  PutAreaLong(args[1], needed);
  if (size < needed) return Fail(kErrorInsufficientBuffer);
  if (!PutAreaText(args[0], size, name)) return Fail(kErrorNoAccess);
  return 1;
}

// sndPlaySoundA(file, flags): a wave file (no name: stop the playing one); 1 when it
// sounded.
int32_t sndPlaySoundA(const int32_t* args) {
  std::optional<std::string> name = AreaTextOrEmpty(args[0]);
  if (!name) return Fail(kErrorNoAccess);
  return sound::PlaySoundFile(*name, static_cast<uint32_t>(args[1])) ? 1 : 0;
}

// PlaySoundA(sound, module, flags): as sndPlaySoundA with the same low flag bits; the
// module (resources of other programs) is never used.
int32_t PlaySoundA(const int32_t* args) {
  std::optional<std::string> name = AreaTextOrEmpty(args[0]);
  if (!name) return Fail(kErrorNoAccess);
  return sound::PlaySoundFile(*name, static_cast<uint32_t>(args[2]) & kSoundFlagBits) ? 1 : 0;
}

// mciSendStringA(command, return buffer, its size, window): the MCI error code; the
// returned text goes to the buffer when there is one.
int32_t mciSendStringA(const int32_t* args) {
  std::optional<std::string> command = AreaText(args[0]);
  if (!command) return static_cast<int32_t>(kMciMissingCommandString);
  std::string result;
  uint32_t error = sound::SendMciString(*command, result);
  if (args[1] != 0 && args[2] > 0) PutAreaText(args[1], args[2], result);
  return static_cast<int32_t>(error);
}

int32_t timeGetTime(const int32_t*) { return static_cast<int32_t>(sound::TimeGetTime()); }

}  // namespace morven::winapi
