#include "platform/user/file_dialog.h"

#include "platform/automation/automation.h"
#include "platform/automation/dialog_script.h"
#include "platform/codepage.h"
#include "platform/user/window_driver.h"

namespace morven::platform {
namespace {

std::string ToCp1252(const std::string& utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);
  return out;
}

}  // namespace

std::optional<std::string> FileOpenDialog(std::string_view title, std::string_view filter) {
  std::string title_utf8 = Cp1252ToUtf8(title);
  ScriptedDialog scripted = NextDialogAnswer(true);
  std::optional<std::string> result;
  if (scripted.answered) {
    result = scripted.result;
  } else if (!IsHeadless()) {
    result = CurrentWindowDriver().ask_open_file(title_utf8, filter);
  }
  LogDialog("open", title_utf8, result);
  if (!result) return std::nullopt;
  return ToCp1252(*result);
}

}  // namespace morven::platform
