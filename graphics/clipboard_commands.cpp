// The clipboard commands for text: empty it, put a text on it; and the text as the
// clipboard function reads it.
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/user/clipboard.h"

namespace morven {

namespace {

std::string ClipboardText() {
  std::string text = platform::ClipboardText().value_or("");
  // The text ends at its terminating zero, and a program gets at most 255 bytes.
  text = text.substr(0, text.find('\0'));
  return text.substr(0, 255);
}

}  // namespace

void ClipboardClearCommand() {
  LineHandled = true;
  platform::EmptyClipboard();
}

void ClipboardTextCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindAny);
  platform::SetClipboardText(StringValue.View());
}

void ClipboardTextFunction() { StringResult(ClipboardText()); }

}  // namespace morven
