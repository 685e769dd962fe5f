#include "functions/dispatcher.h"

#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/registration/tokens.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/variables/variables.h"
#include "system/library/bridge_call.h"
#include "system/library/library_calls.h"

namespace morven {

namespace {

// Argument slot n (0 to 12) of a user-defined function in the registers as they are,
// typed as the code asks: every form is the slot's own, so the dispatcher leaves them
// (a float passed to PARI keeps its float form).
void ReadParameterSlot(uint8_t type) {
  ReadArgument(')', kKindAny);
  int32_t n = IntValue;
  if (n < 0 || n > 12) RunError(211, "");
  IntValue = ArgSlots.integers[n];
  LongValue = ArgSlots.longs[n];
  FloatValue = ArgSlots.floats[n];
  StringValue = ArgSlots.strings[n];
  ValueType = type;
  ResultNumbersGiven = true;
}

// A user-defined function that calls itself without end would exhaust the stack;
// nested calls beyond this depth end like too deep procedure calls.
constexpr int kMaxUserFunctionDepth = 200;
int g_user_function_depth = 0;

struct UserFunctionLevel {
  UserFunctionLevel() {
    if (g_user_function_depth >= kMaxUserFunctionDepth) RunError(114, "");
    ++g_user_function_depth;
  }
  ~UserFunctionLevel() { --g_user_function_depth; }
};

// A function the program defines on a kTokDefFn line: the two bytes after the
// code name that line; its text (from the sixth byte) is "n)" and the expression.
void CallUserDefinedFunction() {
  UserFunctionLevel level;
  auto byte_at = [](size_t i) { return i < RestOfLine.size() ? static_cast<uint8_t>(RestOfLine[i]) : 0; };
  int32_t line = byte_at(0) | (byte_at(1) << 8);
  RestOfLine.remove_prefix(RestOfLine.size() < 2 ? RestOfLine.size() : 2);
  std::string_view definition = LineText(line);
  if (definition.empty() || static_cast<uint8_t>(definition.front()) != kTokDefFn) RunError(101, "");
  definition.remove_prefix(definition.size() < 5 ? definition.size() : 5);

  std::string_view call_text = RestOfLine;
  RestOfLine = definition;
  ReadArgument(')', kKindAny);
  int32_t count = IntValue;
  if (count < 0 || count > 15) RunError(211, "");
  std::string_view expression = RestOfLine;
  RestOfLine = call_text;

  for (int32_t i = 1; i <= count; ++i) {
    // Nested calls made while the argument is evaluated cannot disturb the slots
    // (only a function call can change them, so without one there is nothing to keep).
    if (RestOfLine.find('@') != std::string_view::npos) {
      ArgumentSlots saved = ArgSlots;
      ReadArgument(i < count ? ',' : ')', kKindAny);
      ArgSlots = saved;
    } else {
      ReadArgument(i < count ? ',' : ')', kKindAny);
    }
    StoreRegistersInSlot(i);
  }

  // Taken before the expression runs: nested calls reuse the slots.
  const std::string traced_arguments = Tracing(TraceChannel::kCalls) ? SlotsForTrace(1, count) : std::string();
  std::string_view after_call = RestOfLine;
  RestOfLine = expression;
  if (!expression.empty() && expression.front() == '!') CallLibraryFunction(count);
  else if (!expression.empty() && expression.front() == '*') CallThroughBridge(count);
  else ReadArgument(' ', kKindAny);
  RestOfLine = after_call;
  if (Tracing(TraceChannel::kCalls))
    TraceEvent(TraceChannel::kCalls, "function L" + std::to_string(line) + " " + traced_arguments + " = " +
                                         ValueForTrace(ValueType, LongValue, FloatValue, StringValue.View()));
}

}  // namespace

void ParameterAsFloatFunction() { ReadParameterSlot(kTypeFloat); }
void ParameterAsStringFunction() { ReadParameterSlot(kTypeString); }
void ParameterAsIntegerFunction() { ReadParameterSlot(kTypeInteger); }
void ParameterAsLongFunction() { ReadParameterSlot(kTypeLong); }

void CallFunction(uint8_t code) {
  BuiltinFunction function = BuiltinFunctionOf(code);
  if (function == nullptr) {
    CallUserDefinedFunction();
    return;
  }
  RunBuiltin(function);
}

}  // namespace morven
