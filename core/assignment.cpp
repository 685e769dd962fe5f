/*
 * Runs the assignment, INPUT and counter commands and two setting commands. Each one takes its
 * text from RestOfLine and marks LineHandled. Values are read through ReadArgument into the shared
 * registers StringValue, IntValue, LongValue and FloatValue. A target's last character ("%", "&",
 * "!" or "$") then selects which register is stored, through the matching variable lookup or an
 * array element. When a target is missing, the run ends with error 215.
 */
#include "core/assignment.h"

#include "console/colour_state.h"
#include "console/console_input.h"
#include "console/console_output.h"
#include "console/event_state.h"
#include "core/argument_reader.h"
#include "core/arrays.h"
#include "core/input_state.h"
#include "core/number_text.h"
#include "core/program_state.h"
#include "core/registers.h"
#include "core/text_ops.h"
#include "core/variables.h"
#include "data/text_channels.h"
#include "errors/run_error.h"

namespace morven {
namespace {

// Trims first and then upper-cases into a copy of its own, so the callers can reassign RestOfLine
// afterwards without losing the name.
ShortString UpperTrimmed(std::string_view text) {
  ShortString s(TrimBlanks(text));
  UpperText(s);
  return s;
}

// The value of a string assignment: the list items joined; items separated by ","
// get one blank between them.
void Concatenate() {
  ShortString text;
  // ReadArgument with context 'p' clears ArgListEnd only inside the call, but the loop tests it
  // before the first call, so a flag still true from an earlier list would skip the read entirely.
  ArgListEnd = false;
  while (!ArgListEnd) {
    ReadArgument('p', kKindAny);
    text.Append(StringValue.View());
    // Only "," adds a blank; a "+" shortens the split like ";", so it gives ';' and adds nothing.
    // Example: "X", "Y"; "Z" gives "X" plus blank, then "Y", then "Z", which is "X YZ".
    if (ArgSeparator == ',') text.Append(' ');
  }
  StringValue = text;
}

// The suffix that decides an assignment target's type: the name's last character, for
// an element the one before its "[".
char TargetSuffix(std::string_view target) {
  // For an element the name before "[" decides the type, blanks trimmed: "NAME$ [1]" gives "NAME$"
  // and so '$'. A "]" with no "[" gives an empty name and '\0'.
  if (!target.empty() && target.back() == ']') {
    size_t open = target.find('[');
    std::string_view name = TrimBlanks(target.substr(0, open == std::string_view::npos ? 0 : open));
    return name.empty() ? '\0' : name.back();
  }
  return target.empty() ? '\0' : target.back();
}

// Picks the slot by which pointer is set; '%' elements take IntValue and other integer elements
// LongValue. It returns true unconditionally, so success depends only on the element having been
// found.
bool StoreInElement(const ElementRef& e) {
  if (e.string != nullptr) *e.string = StringValue;
  else if (e.floating != nullptr) *e.floating = FloatValue;
  else if (e.type == '%') *e.integer = IntValue;
  else *e.integer = LongValue;
  return true;
}

// A false result, whether from an unknown suffix or a name that is not declared, becomes error 215
// in AssignmentCommand.
bool StoreInVariable(std::string_view name, char suffix) {
  switch (suffix) {
    case '%':
      if (int32_t* v = FindIntegerVariable(name)) return *v = IntValue, true;
      return false;
    case '&':
      if (int32_t* v = FindLongVariable(name)) return *v = LongValue, true;
      return false;
    case '!':
      if (double* v = FindFloatVariable(name)) return *v = FloatValue, true;
      return false;
    case '$':
      if (ShortString* v = FindStringVariable(name)) return *v = StringValue, true;
      return false;
    default:
      return false;  // "#" or no suffix: never a scalar variable
  }
}

// The counter commands: name, optionally "," and an amount read first.
void ChangeCounter(bool with_amount, int32_t sign) {
  // With an amount, the name is the text before the first comma and the rest is one argument.
  // Example: "X%, 5" gives name "X%" and amount 5. Without a comma RestOfLine becomes empty, and
  // ReadArgument then stops with error 212.
  ShortString name;
  int32_t amount = 1;
  if (with_amount) {
    size_t comma = RestOfLine.find(',');
    name = UpperTrimmed(RestOfLine.substr(0, comma));
    RestOfLine = comma == std::string_view::npos ? std::string_view() : TrimBlanks(RestOfLine.substr(comma + 1));
    ReadArgument(' ', kKindAny);
    amount = IntValue;
  } else {
    name = UpperTrimmed(RestOfLine);
  }
  // Set before the checks, so the line counts as handled even when RunError throws below.
  LineHandled = true;
  // Only "%" variables qualify; a "&" name also ends with error 103.
  if (name.Empty() || name.View().back() != '%') RunError(103, "");
  int32_t* v = FindIntegerVariable(name.View());
  if (v == nullptr) RunError(215, name.View());
  // The sum is formed in uint32_t so that it wraps instead of overflowing a signed int: 2147483647
  // + 1 stores -2147483648.
  uint32_t change = static_cast<uint32_t>(amount);
  *v = static_cast<int32_t>(sign > 0 ? static_cast<uint32_t>(*v) + change : static_cast<uint32_t>(*v) - change);
}

}  // namespace

// Without "=" the whole line is the target and RestOfLine becomes empty, so a non-string value
// read then fails with error 212.
void AssignmentCommand() {
  LineHandled = true;
  size_t equals = RestOfLine.find('=');
  const ShortString target = UpperTrimmed(RestOfLine.substr(0, equals));
  RestOfLine = equals == std::string_view::npos ? std::string_view() : TrimBlanks(RestOfLine.substr(equals + 1));
  char suffix = TargetSuffix(target.View());

  ElementRef element;
  bool is_element = !target.Empty() && target.View().back() == ']';
  // The element is resolved before the value is read, and FindElementForAssignment runs only for
  // targets ending in "]".
  bool element_found = is_element && FindElementForAssignment(target.View(), element);

  // String targets take the whole joined list; every other target takes one argument of any kind,
  // so no type check happens and the register matching the suffix is stored as it stands.
  if (suffix == '$') Concatenate();
  else ReadArgument(' ', kKindAny);

  bool stored = is_element ? element_found && StoreInElement(element) : StoreInVariable(target.View(), suffix);
  if (!stored) RunError(215, target.View());
}

void InputCommand() {
  LineHandled = true;
  int slot = 0;
  // "#n," selects text channel n, checked to lie in 1..15 (error 210); slot 0 means the console,
  // which is refused while a print job is open.
  if (!RestOfLine.empty() && RestOfLine.front() == '#') {
    RestOfLine = TrimBlanks(RestOfLine.substr(1));
    ReadArgument(',', kKindAny);
    if (IntValue < 1 || IntValue > 15) RunError(210, "");
    slot = IntValue;
  } else if (PrintJobOpen()) {
    RunError(221, "INPUT");
  }
  // Because trailing blanks stay, "A% " ends in a blank, matches no suffix and gives error 215.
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

  // A string target keeps the raw line and also records it in LastInputText; numeric targets also
  // update the matching LastInput register.
  if (string != nullptr) {
    LastInputText = line;
    *string = line;
    StringValue = line;
  } else {
    // StringValue holds the typed line after every INPUT, whatever the target type.
    StringValue = line;
    if (integer != nullptr) *integer = LastInputInteger = IntegerPrefix(line.View());
    if (long_value != nullptr) *long_value = LastInputLong = IntegerPrefix(line.View());
    if (floating != nullptr) {
      FloatParse(line.View(), LastInputFloat);
      *floating = LastInputFloat;
    }
  }
  // Only console input gets the line break echoed; channel reads write nothing.
  if (slot == 0) ConsoleWrite("\r\n");
}

void IncrementCommand() { ChangeCounter(false, +1); }
void DecrementCommand() { ChangeCounter(false, -1); }
void AddToCommand() { ChangeCounter(true, +1); }
void SubtractFromCommand() { ChangeCounter(true, -1); }

void SetMenuCommandCommand() {
  ReadArgument(' ', kKindAny);
  // Going through uint16_t keeps the low 16 bits: 65537 gives 1, and 40000 gives -25536.
  MenuCommand = static_cast<int16_t>(static_cast<uint16_t>(IntValue));
  LineHandled = true;
}

void SetTrueColorCommand() {
  ReadArgument(' ', kKindNumber);
  // kKindNumber makes a string argument error 216; any nonzero number switches the mode on.
  TrueColorMode = IntValue != 0;
  LineHandled = true;
}

}  // namespace morven
