#pragma once
// What a built-in function hands back, and where the dispatcher finds it.
#include <cstdint>
#include <string_view>

#include "core/registration/floor_hooks.h"
#include "core/values/registers.h"

namespace morven {

// A built-in function reads its own arguments with ReadArgument and leaves its result
// in the value registers; integer results go to LongValue (the dispatcher fills the
// other forms).
using BuiltinFunction = void (*)();

// A string result.
inline void StringResult(std::string_view text) {
  StringValue.Assign(text);
  ValueType = kTypeString;
}

// An integer result: LongValue and its type; the dispatcher fills the other forms.
inline void IntegerResult(int32_t value, uint8_t type = kTypeInteger) {
  LongValue = value;
  ValueType = type;
}

// Set by a function whose string result comes with numeric forms of its own (the input
// box's number typed as text); the dispatcher then leaves IntValue, LongValue and
// FloatValue as the function set them. Cleared before every call.
inline bool ResultNumbersGiven = false;

// Completes a built-in function's result forms: integer results are in LongValue, and
// the other forms follow from it.
inline void CompleteResult() {
  if (ResultNumbersGiven) return;
  if (ValueType != kTypeString) IntValue = LongValue;
  if (ValueType == kTypeString || ValueType == kTypeInteger || ValueType == kTypeLong) FloatValue = LongValue;
}
// Runs a built-in function whose arguments are at hand, and completes its result.
inline void RunBuiltin(BuiltinFunction function) {
  ResultNumbersGiven = false;
  function();
  CompleteResult();
}

// The computation of a two-argument numeric function on its arguments' forms, without
// reading them (core/registration/fixed_argument_list.h names them); it leaves the
// result as the function does.
using OperandFunction = void (*)(const Operand& first, const Operand& second);
inline void RunOnOperands(OperandFunction function, const Operand& first, const Operand& second) {
  ResultNumbersGiven = false;
  function(first, second);
  CompleteResult();
}

// The computation of a function code, or nullptr.
inline OperandFunction OperandFunctionOf(uint8_t code) { return Hooks.operand_functions[code]; }

// What the function does between its two reads, with the first operand; nullptr for
// nothing (core/registration/fixed_argument_list.h).
using OperandCheck = void (*)(const Operand& first);
inline OperandCheck OperandCheckOf(uint8_t code) { return Hooks.operand_checks[code]; }

// The computation on two whole operands (core/registration/fixed_argument_list.h): every
// numeric form and the type of the result, or false, nothing changed, where the general
// computation must run. The caller clears ResultNumbersGiven, as RunOnOperands does.
using WholeOperandFunction = bool (*)(int32_t first, int32_t second);
inline WholeOperandFunction WholeOperandFunctionOf(uint8_t code) { return Hooks.whole_operand_functions[code]; }

// The handler of a built-in function code, or nullptr for the codes that call a
// user-defined function (runtime/dispatch_tables.cpp, from core/registration/function_list.h).
inline BuiltinFunction BuiltinFunctionOf(uint8_t code) { return Hooks.functions[code]; }

}  // namespace morven
