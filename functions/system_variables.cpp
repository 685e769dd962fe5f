/*
 * Produces the values of the built-in system variables and of "$", "&" and "%" number literals
 * read by name. ReadSystemVariable is the entry point: it zeroes the numeric registers, sends a
 * two-byte name to the reader registered for its second byte, and otherwise tries the name as a
 * radix literal. It then fills any zero numeric register from the others, and raises run error 100
 * if the name was not recognised. The readers write into the shared IntValue, LongValue,
 * FloatValue and StringValue registers. Some of them also clear the state they report, so reading
 * those variables twice can give different values.
 */
#include "functions/system_variables.h"

#include <cctype>
#include <cstdio>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/system_variable_readers.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/variables/input_state.h"
#include "core/variables/variables.h"
#include "data/data_state.h"
#include "graphics/graphics_state.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/host_identity.h"
#include "sound/sound_state.h"
#include "ui/string_list.h"
#include "ui/ui_state.h"

namespace morven {
namespace {

constexpr char kVersionText[] = "6.0-NT";

// A version word as a number and as the text "major.minor", the parts at the shifts given.
void VersionResult(uint32_t version, int major_shift, int minor_shift) {
  LongValue = static_cast<int32_t>(version);
  char text[16];
  // The longest possible text is "255.255", so 16 bytes always hold it.
  std::snprintf(text, sizeof text, "%u.%u", (version >> major_shift) & 0xFF, (version >> minor_shift) & 0xFF);
  StringValue.Assign(text);
}

// "&" + octal or "%" + binary digits: blanks, one "-" before the digits, digits; a "-"
// after digits ends the number; anything else fails.
bool ConvertBase(std::string_view digits, int base, int32_t& value) {
  // Example: " -101-x" in base 2 skips the blank, takes the sign and reads 101 as 5. The "-" after
  // the digits stops the loop, so "x" is never tested, and the result is -5.
  size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  bool negative = false;
  if (i < digits.size() && digits[i] == '-') {
    negative = true;
    ++i;
  }
  uint32_t v = 0;
  size_t count = 0;
  for (; i < digits.size(); ++i) {
    char c = digits[i];
    // A "-" before any digit is not taken here; it reaches the digit test and fails.
    if (c == '-' && count > 0) break;
    int d = c - '0';
    if (d < 0 || d >= base) return false;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    ++count;
  }
  if (count == 0) return false;
  // The negation is done in unsigned arithmetic and then reinterpreted, so -v stays defined.
  // Digits beyond 32 bits wrap silently.
  value = static_cast<int32_t>(negative ? 0u - v : v);
  return true;
}

// "$" + hex digits (a decimal conversion in which a leading "$" means hexadecimal),
// "&" + octal, "%" + binary. "!" names are never literals.
bool ReadRadixLiteral(std::string_view name) {
  if (name.empty()) return false;
  int32_t value = 0;
  switch (name.front()) {
    case '$': {
      // The whole name must be a number in that convention.
      std::string_view hex = name.substr(1);
      // "$" on its own fails. Blanks and signs also fail, since they are not hex digits.
      if (hex.empty()) return false;
      for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      value = IntegerPrefix(name);
      break;
    }
    case '&':
      if (!ConvertBase(name.substr(1), 8, value)) return false;
      break;
    case '%':
      if (!ConvertBase(name.substr(1), 2, value)) return false;
      break;
    default: return false;
  }
  // FloatValue stays 0 here; ReadSystemVariable fills it from LongValue afterwards.
  LongValue = value;
  IntValue = value;
  StringValue = FormatInteger(value, 0);
  return true;
}

}  // namespace

void DialogResultVariable() { IntValue = DialogResult; }
void InputIntegerVariable() { IntValue = LastInputInteger; }
void InputLongVariable() { LongValue = LastInputLong; }
void InputFloatVariable() { FloatValue = LastInputFloat; }
void InputStringVariable() { StringValue = LastInputText; }
void ListLastVariable() { IntValue = string_list::Last(); }
void InputBoxTextVariable() { StringValue = InputBoxText; }
void DialogChoiceVariable() { StringValue = LastSelection; }
void MciErrorVariable() { IntValue = MciError; }

// Reading reports both pending codes combined with bitwise OR and then clears them, so a second
// read gives 0 until a new error is recorded.
void IoResultVariable() {
  IntValue = PendingIoError | PendingListingError;
  PendingIoError = 0;
  PendingListingError = 0;
}

// The error state is also cleared by reading it.
void ErrorStateVariable() {
  IntValue = ErrorState;
  ErrorState = 0;
}

void CurrentDriveVariable() { StringValue.Assign(std::string(1, platform::CurrentDrive()) + ":"); }
void ListIndexVariable() { IntValue = ListDialogIndex; }
void WindowsDirectoryVariable() { StringValue.Assign(platform::WindowsDirectory()); }
void SystemDirectoryVariable() { StringValue.Assign(platform::SystemDirectory()); }
void DosVersionVariable() { VersionResult(platform::WindowsVersion(), 24, 16); }
void WindowsVersionVariable() { VersionResult(platform::WindowsVersion(), 0, 8); }
// One less than the number of CommandLine entries.
void ParamCountVariable() { IntValue = static_cast<int32_t>(CommandLine.size()) - 1; }
void SqlRowsVariable() { LongValue = Odbc.result_counter; }
void BitmapWidthVariable() { IntValue = LastBitmapWidth; }
void BitmapHeightVariable() { IntValue = LastBitmapHeight; }
void LastErrorVariable() { LongValue = LastErrorNumber; }
void BitmapColorsVariable() { LongValue = LastBitmapColors; }
void TrueVariable() { IntValue = 1; }
// The unsigned tick count is reinterpreted as int32 and wraps to negative once its top bit is set.
void TicksVariable() { LongValue = static_cast<int32_t>(platform::TickCount()); }
void VersionVariable() { StringValue.Assign(kVersionText); }
void ArgCountVariable() { IntValue = ArgCount; }
void OneVariable() { IntValue = 1; }

void ReadSystemVariable(std::string_view name) {
  // The name is copied first because readers assign StringValue; if name viewed a register's text,
  // it would change during the dispatch.
  const ShortString copy(name);
  name = copy.View();
  IntValue = 0;
  LongValue = 0;
  FloatValue = 0;
  // Only a two-byte name goes to the code readers, with its second byte as the code. Longer names,
  // and codes without a reader, fall through to the literal parse.
  uint8_t code = name.size() >= 2 ? static_cast<uint8_t>(name[1]) : 0;
  bool known = false;
  SystemVariableReader reader = name.size() == 2 ? SystemVariableReaderOf(code) : nullptr;
  if (reader != nullptr) {
    reader();
    known = true;
  } else {
    known = ReadRadixLiteral(name);
  }
  // Each zero register is filled from another. Example: TrueVariable sets IntValue to 1, so
  // LongValue becomes 1 and FloatValue 1.0. A reader that sets only StringValue leaves all three
  // numbers at 0.
  if (LongValue == 0) LongValue = IntValue;
  if (IntValue == 0) IntValue = LongValue;
  if (FloatValue == 0) FloatValue = LongValue;
  // The error comes after the registers are set, so an unknown name still leaves them at zero.
  if (!known) RunError(100, "");
}

}  // namespace morven
