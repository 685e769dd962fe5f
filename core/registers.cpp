/*
 * Defines the value registers that argument reading fills, and loads a float or a string into all
 * of them at once, so later code can read the value as integer, long, float or text.
 */
#include "core/registers.h"

#include "core/interpreter_caches.h"
#include "core/number_text.h"
#include "functions/six_byte_real.h"

namespace morven {

int32_t IntValue = 0;
int32_t LongValue = 0;
double FloatValue = 0.0;
StringRegister StringValue;
uint8_t ValueType = kTypeNone;
char ArgSeparator = ' ';
bool ArgListEnd = false;

void StringRegister::SetIntegerTextNow(int32_t value) { *this = IntegerText(value); }
void StringRegister::SetFloatTextNow(double value) { *this = FloatText(value); }

void StringRegister::Realize() const {
  // Text is built only when asked for: the pending integer or float is formatted once, and
  // clearing the mark lets later reads reuse text_.
  text_ = pending_ == Pending::kInteger ? FormatInteger(integer_, width_) : FormatFloat(float_, width_, decimals_);
  pending_ = Pending::kNone;
}

void LoadFloat(double v) {
  IntValue = FloatToLong(v);
  // LongValue copies the converted IntValue rather than converting the double again.
  LongValue = IntValue;
  FloatValue = v;
  StringValue.SetFloatText(v);
  ValueType = kTypeFloat;
}

void LoadString(const ShortString& v) {
  // The numeric registers are derived from the string's text, while ValueType keeps it marked as a
  // string.
  IntValue = IntegerPrefix(v.View());
  LongValue = IntValue;
  FloatParse(v.View(), FloatValue);
  StringValue = v;
  ValueType = kTypeString;
}

}  // namespace morven
