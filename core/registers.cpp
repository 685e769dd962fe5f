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

void StringRegister::SetIntegerText(int32_t value) {
  if (!CachesEnabled) {
    *this = IntegerText(value);
    return;
  }
  pending_ = Pending::kInteger;
  integer_ = value;
  width_ = NumberWidth;
}

void StringRegister::SetFloatText(double value) {
  if (!CachesEnabled) {
    *this = FloatText(value);
    return;
  }
  pending_ = Pending::kFloat;
  float_ = value;
  width_ = NumberWidth;
  decimals_ = Decimals;
}

void StringRegister::Realize() const {
  text_ = pending_ == Pending::kInteger ? FormatInteger(integer_, width_) : FormatFloat(float_, width_, decimals_);
  pending_ = Pending::kNone;
}

void LoadInteger(int32_t v, uint8_t type) {
  IntValue = v;
  LongValue = v;
  FloatValue = v;
  StringValue.SetIntegerText(v);
  ValueType = type;
}

void LoadFloat(double v) {
  IntValue = FloatToLong(v);
  LongValue = IntValue;
  FloatValue = v;
  StringValue.SetFloatText(v);
  ValueType = kTypeFloat;
}

void LoadString(const ShortString& v) {
  IntValue = IntegerPrefix(v.View());
  LongValue = IntValue;
  FloatParse(v.View(), FloatValue);
  StringValue = v;
  ValueType = kTypeString;
}

}  // namespace morven
