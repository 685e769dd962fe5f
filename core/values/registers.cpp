#include "core/values/registers.h"

#include "core/program/interpreter_caches.h"
#include "core/values/number_text.h"
#include "core/values/six_byte_real.h"

namespace morven {

int32_t IntValue = 0;
int32_t LongValue = 0;
double FloatValue = 0.0;
StringRegister StringValue;
uint8_t ValueType = kTypeNone;
char ArgSeparator = ' ';
bool ArgListEnd = false;

void StringRegister::SetIntegerTextNow(int32_t value, int32_t width) { *this = FormatInteger(value, width); }
void StringRegister::SetFloatTextNow(double value) { *this = FloatText(value); }

void StringRegister::Realize() const {
  text_ = pending_ == Pending::kInteger ? FormatInteger(integer_, width_) : FormatFloat(float_, width_, decimals_);
  pending_ = Pending::kNone;
}

void LoadFloat(double v) {
  IntValue = FloatToLong(v);
  LongValue = IntValue;
  FloatValue = v;
  StringValue.SetFloatText(v);
  ValueType = kTypeFloat;
}

// True when a text can have a numeric value: both readings skip blanks, take a sign,
// digits, a point (the float) or "$" (the integer); any other first byte gives 0.
bool MayBeNumber(const ShortString& v) {
  if (v.length == 0) return false;
  const char c = v.bytes[0];
  return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.' || c == '$';
}

void LoadString(const ShortString& v) {
  if (MayBeNumber(v)) {
    IntValue = IntegerPrefix(v.View());
    FloatParse(v.View(), FloatValue);
  } else {
    IntValue = 0;
    FloatValue = 0;
  }
  LongValue = IntValue;
  StringValue = v;
  ValueType = kTypeString;
}

}  // namespace morven
