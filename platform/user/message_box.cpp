/*
 * Answers a message box. The box's style picks its buttons and its default. The input script is
 * asked first: wait lines pass time, and an answer line naming one of the buttons decides. Without
 * a scripted answer, a headless run takes the default button, and otherwise the window driver
 * asks. Every box and its answer is logged as a JSON event. A separate counter backs ShowCursor.
 */
#include "platform/user/message_box.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/automation/run_end.h"
#include "platform/codepage.h"
#include "platform/posix/host/clock.h"
#include "platform/user/window_driver.h"

namespace morven::platform {
namespace {

std::vector<int32_t> ButtonsOf(uint32_t style) {
  // An unknown low nibble falls to OK alone, so the list is never empty; DefaultButton's front()
  // relies on that.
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
  // Bits 8 to 11 of the style pick the default. A style with 0x100 there picks the second button;
  // 0x200 on a two-button box is out of range and falls back to the first.
  size_t index = (style & 0xF00) / 0x100;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

// The answer the script gives, or nothing when the script is exhausted.
std::optional<int32_t> ScriptedAnswer(const std::vector<int32_t>& buttons) {
  while (auto line = NextScriptLine()) {
    if (line->verb == ScriptVerb::Wait) {
      PassTime(static_cast<uint32_t>(line->number));
      // Before the box is answered: a signal during the wait ends the run first.
      EndRunIfSignalled();
      continue;
    }
    if (line->verb == ScriptVerb::Answer) {
      for (int32_t b : buttons)
        if (b == line->number) return b;
    }
    // Every other line, including an answer naming a button this box lacks, is reported as not
    // fitting.
    ScriptLineDoesNotFit(*line, "a message box to be answered with one of its buttons");
  }
  return std::nullopt;
}

// ShowCursor's display count starts at 0, moves by one per call and may go below zero.
int g_cursor_count = 0;

}  // namespace

int32_t MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
  std::vector<int32_t> buttons = ButtonsOf(style);
  std::optional<int32_t> answer = ScriptedAnswer(buttons);
  if (!answer) {
    int32_t fallback = DefaultButton(style, buttons);
    answer = IsHeadless() ? fallback : CurrentWindowDriver().ask_message_box(text, caption, style, buttons, fallback);
  }
  // Logged whichever source answered; caption and text are converted from Windows-1252 to UTF-8.
  LogEvent("{\"event\":\"box\",\"caption\":" + JsonString(Cp1252ToUtf8(caption)) +
           ",\"text\":" + JsonString(Cp1252ToUtf8(text)) + ",\"style\":" + std::to_string(style) +
           ",\"answer\":" + std::to_string(*answer) + "}");
  return *answer;
}

int ShowCursor(bool show) {
  g_cursor_count += show ? 1 : -1;
  return g_cursor_count;
}

}  // namespace morven::platform
