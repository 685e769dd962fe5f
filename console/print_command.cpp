/*
 * Implements PRINT. Each comma- or semicolon-separated item is read and turned into text by its
 * value type. Each item is then written at once to the console, or to the text channel 1 to 15
 * given after #.
 */
#include "console/print_command.h"

#include "console/console_output.h"
#include "core/argument_reader.h"
#include "core/number_text.h"
#include "core/program_state.h"
#include "core/registers.h"
#include "core/text_ops.h"
#include "data/text_channels.h"
#include "errors/run_error.h"

namespace morven {

std::string PrintItemText() {
  switch (ValueType) {
    case kTypeInteger: return IntegerText(IntValue).Str();
    case kTypeLong: return IntegerText(LongValue).Str();
    // Floats are formatted at most 255 characters wide, however large NumberWidth is.
    case kTypeFloat: return FormatFloat(FloatValue, NumberWidth > 255 ? 255 : NumberWidth, Decimals).Str();
    default: {
      std::string text;
      const auto length = static_cast<int32_t>(StringValue.Length());
      // Strings are right-aligned in StringWidth: a width of 5 and "ab" give three blanks, then
      // ab; a width at or below the length adds nothing.
      if (StringWidth > length) text.assign(static_cast<size_t>(StringWidth - length), ' ');
      text.append(StringValue.View());
      return text;
    }
  }
}

void PrintCommand() {
  LineHandled = true;
  if (RestOfLine.empty()) {
    ConsoleWrite("\r\n");
    return;
  }
  int slot = 0;
  if (RestOfLine.front() == '#') {
    RestOfLine = TrimBlanks(RestOfLine.substr(1));
    ReadArgument(',', kKindAny);
    if (IntValue < 1 || IntValue > 15) RunError(210, "");
    slot = IntValue;
  }
  do {
    ReadArgument('p', kKindAny);
    // The print-job check runs for every console item, including the first.
    if (slot == 0 && PrintJobOpen()) RunError(221, "PRINT");
    std::string text = PrintItemText();
    // A comma adds one blank and a semicolon adds nothing; any other separator ends the line with
    // CR LF.
    if (ArgSeparator == ',') text += ' ';
    else if (ArgSeparator != ';') text += "\r\n";  // the item ended the line
    // Each item goes out at once, so nothing is held back.
    if (slot != 0) WriteToTextChannel(slot, text);
    else ConsoleWrite(text);
  } while (!ArgListEnd);
}

}  // namespace morven
