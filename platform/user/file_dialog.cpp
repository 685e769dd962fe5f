#include "platform/user/file_dialog.h"

#include <memory>

#include "platform/automation/automation.h"
#include "platform/automation/dialog_script.h"
#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/user/message_queue.h"

namespace morven::platform {
namespace {

std::string ToCp1252(const std::string& utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);
  return out;
}

const char* KindName(FileDialogKind kind) {
  switch (kind) {
    case FileDialogKind::Open: return "open";
    case FileDialogKind::Save: return "save";
    case FileDialogKind::Folder: return "folder";
  }
  return "open";
}

// A scripted answer in the program's form: host paths through the host mapping.
std::string ProgramForm(const std::string& answer_utf8) {
  size_t first = answer_utf8.find_first_not_of(" \t");
  if (first == std::string::npos || answer_utf8[first] != '/') return ScriptTextBytes(answer_utf8);
  size_t last = answer_utf8.find_last_not_of(" \t");
  return ProgramPath(answer_utf8.substr(first, last - first + 1));
}

// The host's dialog, while this loop dispatches the messages of every window: the
// program's timers keep firing and its windows keep repainting. A quit message
// cancels the dialog and stays for the program's own loop.
std::optional<std::string> AskFileWhilePumping(FileDialogKind kind, std::string_view title_utf8,
                                               std::string_view filter, std::string_view initial_host_path) {
  struct Answer {
    bool finished = false;
    std::optional<std::string> path;
  };
  auto answer = std::make_shared<Answer>();
  CurrentWindowDriver().open_file_dialog(kind, title_utf8, filter, initial_host_path,
                                         [answer](std::optional<std::string> path) {
                                           answer->path = std::move(path);
                                           answer->finished = true;
                                           // Wakes the loop below, which may be waiting for a message.
                                           PostMessage(Message{0, kWmNull});
                                         });
  bool quit = false;
  while (!answer->finished) {
    Message m = GetMessage();
    if (m.number == kWmQuit && !quit) {
      quit = true;
      CurrentWindowDriver().cancel_file_dialog();
      continue;
    }
    if (m.window == 0 && m.number == kWmNull) continue;
    TranslateMessage(m);
    DispatchMessage(m);
  }
  if (quit) PostQuitMessage();
  return answer->path;
}

}  // namespace

std::optional<std::string> FileOpenDialog(std::string_view title, std::string_view filter) {
  std::string title_utf8 = Cp1252ToUtf8(title);
  ScriptedDialog scripted = NextDialogAnswer(true);
  std::optional<std::string> result;
  if (scripted.answered) {
    result = scripted.result;
  } else if (!IsHeadless()) {
    result = AskFileWhilePumping(FileDialogKind::Open, title_utf8, filter, "");
  }
  LogDialog("open", title_utf8, result);
  if (!result) return std::nullopt;
  return ToCp1252(*result);
}

std::optional<std::string> ProgramFileDialog(FileDialogKind kind, std::string_view title, std::string_view filter,
                                             std::string_view initial_name) {
  std::string title_utf8 = Cp1252ToUtf8(title);
  ScriptedDialog scripted = NextDialogAnswer(true);
  std::optional<std::string> result;
  if (scripted.answered) {
    if (scripted.result) result = ProgramForm(*scripted.result);
  } else if (!IsHeadless()) {
    std::string initial = initial_name.empty() ? std::string() : HostPath(initial_name);
    if (auto host = AskFileWhilePumping(kind, title_utf8, filter, initial)) result = ProgramPath(*host);
  }
  LogDialog(KindName(kind), title_utf8, result ? std::optional<std::string>(Cp1252ToUtf8(*result)) : std::nullopt);
  return result;
}

}  // namespace morven::platform
