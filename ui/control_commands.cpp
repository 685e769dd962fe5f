/*
 * Commands that set a control's state: each marks the line handled, and the first five read a
 * window handle, then their values, and send the matching message or call the window function.
 * ControlFontCommand only sets ControlsTakeFont, which GiveControlFont reads when later controls
 * and dialogs are made.
 */
#include "ui/control_commands.h"

#include "core/program/program_state.h"
#include "platform/user/control_messages.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"
#include "ui/ui_state.h"

namespace morven {

using namespace platform;

// Changes of a scroll bar show at once (redraw).
constexpr int32_t kRedraw = 1;

void SetScrollPosCommand() {
  LineHandled = true;
  uint32_t bar = ReadHandle(',');
  // A negative position is passed on as its 32-bit pattern.
  auto position = static_cast<uint32_t>(ReadLongForm(' '));
  SendMessage(bar, kSbmSetPos, position, kRedraw);
}

void SetScrollRangeCommand() {
  LineHandled = true;
  uint32_t bar = ReadHandle(',');
  auto minimum = static_cast<uint32_t>(ReadLongForm(','));
  int32_t maximum = ReadLongForm(' ');
  SendMessage(bar, kSbmSetRangeRedraw, minimum, maximum);
}

void EnableWindowCommand() {
  LineHandled = true;
  uint32_t window = ReadHandle(',');
  EnableWindow(window, ReadLongForm(' ') != 0);
}

void SetTextCommand() {
  LineHandled = true;
  uint32_t window = ReadHandle(',');
  const ShortString text = ReadTextForm(' ', kKindString);
  SetWindowText(window, text.View());
}

void SetCheckCommand() {
  LineHandled = true;
  uint32_t button = ReadHandle(',');
  // Any nonzero flag becomes 1 (checked); 0 unchecks.
  SendMessage(button, kBmSetCheck, ReadLongForm(' ') != 0 ? 1 : 0, 0);
}

void ControlFontCommand() {
  LineHandled = true;
  ControlsTakeFont = ReadLongForm(' ') != 0;
}

}  // namespace morven
