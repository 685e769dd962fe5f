#include "console/screen/print_command.h"

#include "console/console_output.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "data/files/text_channels.h"

namespace morven {
namespace {

// The widest field a printed item is padded to: a short string's length.
constexpr int32_t kMaxFieldWidth = 255;

}  // namespace

std::string PrintItemText() {
  switch (ValueType) {
    case kTypeInteger: return IntegerText(IntValue).Str();
    case kTypeLong: return IntegerText(LongValue).Str();
    case kTypeFloat:
      return FormatFloat(FloatValue, NumberWidth > kMaxFieldWidth ? kMaxFieldWidth : NumberWidth, Decimals).Str();
    default: {
      // A field is a short string, as the number rule's width is: 255 characters at
      // most, however wide the program asks (STRINGWIDTH 147483648 wrote 147 MB).
      std::string text;
      const auto length = static_cast<int32_t>(StringValue.Length());
      const int32_t width = StringWidth > kMaxFieldWidth ? kMaxFieldWidth : StringWidth;
      if (width > length) text.assign(static_cast<size_t>(width - length), ' ');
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
    if (slot == 0 && PrintJobOpen()) RunError(221, "PRINT");
    std::string text = PrintItemText();
    if (ArgSeparator == ',') text += ' ';
    else if (ArgSeparator != ';') text += "\r\n";  // the item ended the line
    // Each item goes out at once, so nothing is held back.
    if (slot != 0) WriteToTextChannel(slot, text);
    else ConsoleWrite(text);
  } while (!ArgListEnd);
}

}  // namespace morven
