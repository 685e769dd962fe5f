/*
 * Bridges the program's Windows-1252 strings and the user driver's UTF-8: titles are converted
 * before the driver is asked, answers are converted back, and each dialog is logged with its kind,
 * title and answer (null when cancelled). The loader's open dialog returns the driver's text only
 * re-encoded, while a program's dialog maps the initial name to a host path and maps the answer
 * into the program's path form.
 */
#include "platform/user/dialogs/file_dialog.h"

#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/run/automation_contract.h"
#include "platform/user/input/user_driver.h"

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
  // Reached only for a value outside the enumeration.
  return "open";
}

// A scripted answer in the program's form: host paths through the host mapping.
std::string ProgramForm(const std::string& answer_utf8) {
  // Only a host path is trimmed: "  /tmp/a.txt " becomes ProgramPath("/tmp/a.txt"), while text not
  // starting with "/" after blanks goes to ScriptTextBytes with its blanks kept.
  size_t first = answer_utf8.find_first_not_of(" \t");
  if (first == std::string::npos || answer_utf8[first] != '/') return ScriptTextBytes(answer_utf8);
  size_t last = answer_utf8.find_last_not_of(" \t");
  return ProgramPath(answer_utf8.substr(first, last - first + 1));
}

}  // namespace

std::optional<std::string> FileOpenDialog(std::string_view title, std::string_view filter) {
  std::string title_utf8 = Cp1252ToUtf8(title);
  std::optional<std::string> result;
  if (auto choice = CurrentUserDriver().answer_file_dialog(FileDialogKind::Open, title_utf8, filter, ""))
    result = choice->text;
  // The answer is logged in UTF-8, before it is converted.
  LogDialog("open", title_utf8, result);
  if (!result) return std::nullopt;
  return ToCp1252(*result);
}

std::optional<std::string> ProgramFileDialog(FileDialogKind kind, std::string_view title, std::string_view filter,
                                             std::string_view initial_name) {
  std::string title_utf8 = Cp1252ToUtf8(title);
  // An empty initial name stays empty rather than going through the host mapping.
  std::string initial = initial_name.empty() ? std::string() : HostPath(initial_name);
  std::optional<std::string> result;
  if (auto choice = CurrentUserDriver().answer_file_dialog(kind, title_utf8, filter, initial))
    result = choice->typed ? ProgramForm(choice->text) : ProgramPath(choice->text);
  // The result is Windows-1252 by now, so the log converts it back to UTF-8.
  LogDialog(KindName(kind), title_utf8, result ? std::optional<std::string>(Cp1252ToUtf8(*result)) : std::nullopt);
  return result;
}

}  // namespace morven::platform
