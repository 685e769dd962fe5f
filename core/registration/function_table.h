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

// The handler of a built-in function code, or nullptr for the codes that call a
// user-defined function (runtime/dispatch_tables.cpp, from core/registration/function_list.h).
inline BuiltinFunction BuiltinFunctionOf(uint8_t code) { return Hooks.functions[code]; }

}  // namespace morven
