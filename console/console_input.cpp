#include "console/console_input.h"

#include "console/console_output.h"
#include "console/event_state.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/input_state.h"
#include "core/variables/variables.h"
#include "data/files/text_channels.h"

namespace morven {
namespace {

// The console input stream holds 128 bytes: a line of 126 characters, CR and LF.
constexpr int kConsoleStreamCapacity = 128;

}  // namespace

// The keys are typed into the main window, so it is there before the first one (a
// window created only by the first echo could never receive that key).
void ReadConsoleLine(ShortString& line) {
  EnsureMainWindow();
  LineEditor(line, kConsoleStreamCapacity);
}

void InputCommand() {
  LineHandled = true;
  int slot = 0;
  if (!RestOfLine.empty() && RestOfLine.front() == '#') {
    RestOfLine = TrimBlanks(RestOfLine.substr(1));
    ReadArgument(',', kKindAny);
    if (IntValue < 1 || IntValue > 15) RunError(210, "");
    slot = IntValue;
  } else if (PrintJobOpen()) {
    RunError(221, "INPUT");
  }
  ShortString name(RestOfLine);  // upper case, not trimmed
  UpperText(name);
  char suffix = name.Empty() ? '\0' : name.View().back();
  int32_t* integer = suffix == '%' ? FindIntegerVariable(name.View()) : nullptr;
  int32_t* long_value = suffix == '&' ? FindLongVariable(name.View()) : nullptr;
  ShortString* string = suffix == '$' ? FindStringVariable(name.View()) : nullptr;
  double* floating = suffix == '!' ? FindFloatVariable(name.View()) : nullptr;
  if (integer == nullptr && long_value == nullptr && string == nullptr && floating == nullptr)
    RunError(215, name.View());

  ShortString line;
  if (slot != 0) ReadFromTextChannel(slot, line);
  else ReadConsoleLine(line);

  if (string != nullptr) {
    LastInputText = line;
    *string = line;
    StringValue = line;
  } else {
    StringValue = line;
    if (integer != nullptr) *integer = LastInputInteger = IntegerPrefix(line.View());
    if (long_value != nullptr) *long_value = LastInputLong = IntegerPrefix(line.View());
    if (floating != nullptr) {
      FloatParse(line.View(), LastInputFloat);
      *floating = LastInputFloat;
    }
  }
  if (slot == 0) ConsoleWrite("\r\n");
}

}  // namespace morven
