#include "core/errors/run_error.h"

#include <cstdio>

#include <string>
#include "core/errors/message_table.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/floor_hooks.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/short_string.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/automation_contract.h"
#include "platform/user/dialogs/message_box.h"

namespace morven {

int32_t ErrorMode = 1;
int32_t ErrorState = 0;
int32_t LastErrorNumber = 0;

namespace {

ShortString ComposeMessage(int32_t number, std::string_view detail) {
  ShortString message(MessageText(number));
  message.Append(detail);
  return message;
}

// The box body: "Zeile" and the line number right-aligned in six places, then "!".
// Before the program is loaded there is no line number; the line buffer is shown.
ShortString BoxBody() {
  if (!ProgramLoaded) return ShortString(RestOfLine);
  ShortString body(MessageText(801));
  char number[16];
  std::snprintf(number, sizeof number, "%6d!", static_cast<int>(CurrentLine));
  body.Append(number);
  return body;
}

// The errors channel: the message's number (0 for a fatal error without one) and text;
// the trace reaches its output before a box waits.
void TraceError(const char* kind, int32_t number, std::string_view message) {
  if (!Tracing(TraceChannel::kErrors)) return;
  std::string text = std::string(kind) + (number != 0 ? " " + std::to_string(number) : std::string()) + ": ";
  const std::string quoted = QuotedForTrace(message);
  text.append(quoted, 1, quoted.size() - 2);
  TraceEvent(TraceChannel::kErrors, text);
  platform::FlushTrace();
}

}  // namespace

void ShowFatalError(std::string_view message) {
  while (platform::ShowCursor(true) < 0) {}
  ErrorState = 2;
  if (ErrorMode == -1) return;
  platform::MessageBox(BoxBody().View(), message, platform::kMbIconError | platform::kMbOk);
  Shutdown(platform::FatalErrorExitCode());
}

void ShowWarning(std::string_view message) {
  ErrorState = 1;
  if (ErrorMode == 2) {
    ShowFatalError(message);
    return;
  }
  if (ErrorMode != 1) return;
  int32_t answer = platform::MessageBox(BoxBody().View(), message, platform::kMbIconWarning | platform::kMbOkCancel);
  if (answer == platform::kIdCancel) RunError(999, "");
  // The box may have covered the main window.
  Hooks.after_box();
}

void RunError(int32_t number, std::string_view detail) {
  const ShortString message = ComposeMessage(number, detail);
  TraceError("error", number, message.View());
  if (Debugging) Hooks.debug_error(number, message.View(), true);
  ShowFatalError(message.View());
  LastErrorNumber = number;
  throw StatementAbandoned{};
}

void RunWarning(int32_t number, std::string_view detail) {
  const ShortString message = ComposeMessage(number, detail);
  TraceError("warning", number, message.View());
  if (Debugging) Hooks.debug_error(number, message.View(), false);
  ShowWarning(message.View());
  LastErrorNumber = number;
}

void SetErrorModeCommand() {
  ReadArgument(' ', kKindAny);
  ErrorMode = IntValue;
  LineHandled = true;
}

void NotAvailable(std::string_view what) {
  platform::Diagnose("line %d: %.*s is not available in this version of the runtime", static_cast<int>(CurrentLine),
                     static_cast<int>(what.size()), what.data());
  Shutdown(kExitNotAvailable);
}

}  // namespace morven
