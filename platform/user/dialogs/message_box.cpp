#include "platform/user/dialogs/message_box.h"

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/run/automation_contract.h"
#include "platform/user/input/user_driver.h"

namespace morven::platform {
namespace {

std::vector<int32_t> ButtonsOf(uint32_t style) {
  switch (style & 0xF) {
    case kMbOkCancel: return {kIdOk, kIdCancel};
    case kMbAbortRetryIgnore: return {kIdAbort, kIdRetry, kIdIgnore};
    case kMbYesNoCancel: return {kIdYes, kIdNo, kIdCancel};
    case kMbYesNo: return {kIdYes, kIdNo};
    case kMbRetryCancel: return {kIdRetry, kIdCancel};
    default: return {kIdOk};
  }
}

int32_t DefaultButton(uint32_t style, const std::vector<int32_t>& buttons) {
  size_t index = (style & 0xF00) / 0x100;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int g_cursor_count = 0;

}  // namespace

int32_t MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
  std::vector<int32_t> buttons = ButtonsOf(style);
  const int32_t answer =
      CurrentUserDriver().answer_message_box(text, caption, style, buttons, DefaultButton(style, buttons));
  LogEvent("{\"event\":\"box\",\"caption\":" + JsonString(Cp1252ToUtf8(caption)) +
           ",\"text\":" + JsonString(Cp1252ToUtf8(text)) + ",\"style\":" + std::to_string(style) +
           ",\"answer\":" + std::to_string(answer) + "}");
  return answer;
}

int ShowCursor(bool show) {
  g_cursor_count += show ? 1 : -1;
  return g_cursor_count;
}

}  // namespace morven::platform
