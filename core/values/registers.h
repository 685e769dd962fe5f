#pragma once
// The value registers: every argument and every function result fills all four forms.
#include <cstdint>

#include "core/program/interpreter_caches.h"
#include "core/values/number_text.h"
#include "core/values/short_string.h"

namespace morven {

enum : uint8_t {
  kTypeNone = 0,
  kTypeString = 1,
  kTypeInteger = 2,
  kTypeLong = 3,
  kTypeFloat = 4,
};

// The string register. Reading a number puts the number's text here, and that text is
// seldom used: it is made when first read, with the width and decimals that were in
// force when the number was read, so the result is the same as making it at once.
class StringRegister {
 public:
  const ShortString& Text() const {
    if (pending_ != Pending::kNone) Realize();
    return text_;
  }
  operator const ShortString&() const { return Text(); }
  std::string_view View() const { return Text().View(); }
  std::string Str() const { return Text().Str(); }
  bool Empty() const { return Text().Empty(); }
  size_t Length() const { return Text().length; }
  // For changes in place (upper-casing, appending).
  ShortString& Mutable() {
    Text();
    return text_;
  }

  StringRegister& operator=(const ShortString& text) {
    pending_ = Pending::kNone;
    text_ = text;
    return *this;
  }
  void Assign(std::string_view text) {
    pending_ = Pending::kNone;
    text_.Assign(text);
  }
  void Append(std::string_view text) { Mutable().Append(text); }
  void Append(char c) { Mutable().Append(c); }
  void Clear() {
    pending_ = Pending::kNone;
    text_.Clear();
  }

  // The text of an integer or float with the current NumberWidth (and Decimals).
  void SetIntegerText(int32_t value) { SetIntegerText(value, NumberWidth); }
  // The same with a width of its own (0: the digits alone, as a literal spells them).
  void SetIntegerText(int32_t value, int32_t width) {
    if (!CachesEnabled) return SetIntegerTextNow(value, width);
    pending_ = Pending::kInteger;
    integer_ = value;
    width_ = width;
  }
  void SetFloatText(double value) {
    if (!CachesEnabled) return SetFloatTextNow(value);
    pending_ = Pending::kFloat;
    float_ = value;
    width_ = NumberWidth;
    decimals_ = Decimals;
  }

 private:
  enum class Pending : uint8_t { kNone, kInteger, kFloat };
  void Realize() const;
  void SetIntegerTextNow(int32_t value, int32_t width);
  void SetFloatTextNow(double value);

  mutable ShortString text_;
  mutable Pending pending_ = Pending::kNone;
  int32_t integer_ = 0;
  double float_ = 0;
  int32_t width_ = 0;
  int32_t decimals_ = 0;
};

extern int32_t IntValue;
extern int32_t LongValue;
extern double FloatValue;
extern StringRegister StringValue;
extern uint8_t ValueType;
// The separator that ended the last argument (always a single character).
extern char ArgSeparator;
extern bool ArgListEnd;

// One numeric argument's forms right after it was read.
struct Operand {
  int32_t integer;
  int32_t long_form;
  double floating;
};

// Fill every register from a stored value, as reading a variable or element does:
// an integer or long (type 2 or 3), a float, or a string (its integer prefix and float
// parse become the numeric forms).
inline void LoadInteger(int32_t value, uint8_t type) {
  IntValue = value;
  LongValue = value;
  FloatValue = value;
  StringValue.SetIntegerText(value);
  ValueType = type;
}
void LoadFloat(double value);
void LoadString(const ShortString& value);

}  // namespace morven
