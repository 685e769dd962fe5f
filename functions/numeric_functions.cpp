// The numeric functions. Operands of the arithmetic, comparison and rounding
// functions pass through the 6-byte real; the computation is done in extended
// precision and the result stored as a double.
#include <cmath>
#include <cstdint>

#include "console/console_state.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/fixed_argument_list.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/six_byte_real.h"
#include "core/values/wrapping.h"
#include "functions/function_state.h"
#include "functions/numeric_functions.h"
#include "platform/posix/host/clock.h"

namespace morven {

namespace {

Operand Read(char context, uint8_t kind = kKindAny) {
  ReadArgument(context, kind);
  return {IntValue, LongValue, FloatValue};
}

// An operand rounded to the 6-byte real; one the format cannot hold is message 200.
long double Rounded(double x) {
  double r = 0;
  if (!RoundToSixByteReal(x, r)) RunError(200, "");
  return r;
}

// An intermediate result in extended precision rounded to the 6-byte real.
long double RoundedExtended(long double x) {
  long double r = 0;
  if (!RoundToSixByteReal(x, r)) RunError(200, "");
  return r;
}

// A float result: FloatValue, and its long form.
void FloatResult(long double value) {
  double stored = static_cast<double>(value);
  if (std::isnan(stored) || std::isinf(stored)) RunError(200, "");
  FloatValue = stored;
  LongValue = FloatToLong(stored);
  ValueType = kTypeFloat;
}

enum class Arithmetic { Add, Subtract, Multiply, Divide };

// Operands that are whole numbers below 2^40 pass the 6-byte real unchanged, and their
// sum, difference and (below 2^52) product are exact in a double: the extended
// computation would give the same double. `whole` receives the rounded operands.
bool WholeOperands(const Operand& a, const Operand& b, double whole[2]) {
  return ExactlyHeld(a.floating, whole[0]) && ExactlyHeld(b.floating, whole[1]);
}

// The exact float result of whole operands; the caller sets the long form.
void WholeResult(double value) {
  FloatValue = value;
  ValueType = kTypeFloat;
}

// Addition, subtraction and small products of whole operands; false for the rest.
bool ExactArithmetic(Arithmetic op, const Operand& a, const Operand& b) {
  double w[2];
  if (!WholeOperands(a, b, w)) return false;
  switch (op) {
    case Arithmetic::Add:
      WholeResult(w[0] + w[1]);
      LongValue = WrapAdd(a.long_form, b.long_form);
      return true;
    case Arithmetic::Subtract:
      WholeResult(w[0] - w[1]);
      LongValue = WrapSub(a.long_form, b.long_form);
      return true;
    case Arithmetic::Multiply: {
      const double product = w[0] * w[1];
      if (!(std::fabs(product) < 4503599627370496.0)) return false;  // 2^52
      WholeResult(product);
      LongValue = WrapMul(a.long_form, b.long_form);
      return true;
    }
    default: return false;
  }
}

void ArithmeticOn(Arithmetic op, const Operand& a, const Operand& b) {
  if (ExactArithmetic(op, a, b)) return;
  long double x = Rounded(a.floating);
  long double y = Rounded(b.floating);
  const int32_t lx = a.long_form, ly = b.long_form;
  switch (op) {
    case Arithmetic::Add:
      FloatResult(x + y);
      LongValue = WrapAdd(lx, ly);
      break;
    case Arithmetic::Subtract:
      FloatResult(x - y);
      LongValue = WrapSub(lx, ly);
      break;
    case Arithmetic::Multiply:
      FloatResult(x * y);
      LongValue = WrapMul(lx, ly);
      break;
    case Arithmetic::Divide:
      if (y == 0) RunError(201, "");
      FloatResult(x / y);
      LongValue = ly == 0 ? 0 : WrapDiv(lx, ly);
      break;
  }
}

uint32_t BitMask(int32_t b) { return 1u << (static_cast<uint32_t>(b) & 31u); }

enum class Comparison { NotEqual, Equal, Greater, Less };

// A comparison's first operand, rounded before the second is read (its error comes
// first).
struct FirstComparand {
  double whole = 0;
  bool is_whole = false;
  long double rounded = 0;
};

FirstComparand CompareFirst(double a) {
  FirstComparand x;
  x.is_whole = ExactlyHeld(a, x.whole);
  x.rounded = x.is_whole ? x.whole : Rounded(a);
  return x;
}

void CompareWith(Comparison c, const FirstComparand& x, double b) {
  double whole_b = 0;
  double d;
  if (x.is_whole && ExactlyHeld(b, whole_b)) d = x.whole - whole_b;  // exact, as the extended difference
  else d = static_cast<double>(x.rounded - Rounded(b));              // compared after it was stored as a double
  bool r = c == Comparison::NotEqual  ? d != 0
           : c == Comparison::Equal   ? d == 0
           : c == Comparison::Greater ? d > 0
                                      : d < 0;
  IntegerResult(r ? 1 : 0, kTypeInteger);
}

void Compare(Comparison c) {
  const FirstComparand x = CompareFirst(Read(',').floating);
  CompareWith(c, x, Read(')').floating);
}

void ArithmeticFunction(Arithmetic op) {
  const Operand a = Read(',');
  const Operand b = Read(')');
  ArithmeticOn(op, a, b);
}

// One-argument functions use FloatValue as it is.
template <long double (*F)(long double)>
void Unary() {
  FloatResult(F(Read(')').floating));
}

long double CosL(long double x) { return std::cos(x); }
long double SinL(long double x) { return std::sin(x); }
long double ExpL(long double x) { return std::exp(x); }
long double SquareL(long double x) { return x * x; }
long double AtanL(long double x) { return std::atan(x); }

// The 15-bit extractions subtract 1 from values above 1 in the first and third.
int32_t TrimHigh(int32_t v) { return v > 1 ? v - 1 : v; }

}  // namespace

void SeedRandomCommand() {
  RandomSeed = platform::UtcMillisecondsOfDay();
  LineHandled = true;
}

void TestBitFunction() {
  int32_t n = Read(',').long_form;
  int32_t b = Read(')').long_form;
  // Taken as a signed number, so bit 31 always tests as 0.
  IntegerResult(static_cast<int32_t>(static_cast<uint32_t>(n) & BitMask(b)) > 0 ? 1 : 0, kTypeInteger);
}

void ChangeBitFunction() {
  int32_t n = Read(',').long_form;
  int32_t b = Read(',').long_form;
  int32_t f = Read(')').integer;
  uint32_t v = static_cast<uint32_t>(n);
  v = f > 0 ? v | BitMask(b) : v & ~BitMask(b);
  IntegerResult(static_cast<int32_t>(v), kTypeInteger);
}

void BitXorFunction() {
  int32_t n = Read(',').long_form;
  int32_t m = Read(')').long_form;
  FloatResult(n ^ m);
}

void FirstComponentFunction() {
  int32_t c = Read(')').long_form;
  IntegerResult(TrueColorMode ? (c & 0xFF) : TrimHigh(c % 32), kTypeInteger);
}

void SecondComponentFunction() {
  int32_t c = Read(')').long_form;
  IntegerResult(TrueColorMode ? ((c >> 8) & 0xFF) : c / 1024, kTypeInteger);
}

void ThirdComponentFunction() {
  int32_t c = Read(')').long_form;
  IntegerResult(TrueColorMode ? ((c >> 16) & 0xFF) : TrimHigh((c % 1024) / 32), kTypeInteger);
}

void RoundToDecimalsFunction() {
  long double x = Rounded(Read(',').floating);
  int32_t d = Read(')').integer;
  long double p = RoundedExtended(std::exp(d * std::log(10.0L)));
  long double v = RoundedExtended(x * p);
  long double r = std::nearbyint(v);  // ties to even in the default rounding mode
  if (!(r >= INT32_MIN && r <= INT32_MAX) || p == 0) RunError(200, "");
  FloatResult(r / p);
}

void AddFunction() { ArithmeticFunction(Arithmetic::Add); }

void SubtractFunction() { ArithmeticFunction(Arithmetic::Subtract); }

void MultiplyFunction() { ArithmeticFunction(Arithmetic::Multiply); }

void DivideFunction() { ArithmeticFunction(Arithmetic::Divide); }

void IntegerDivideOnOperands(const Operand& a, const Operand& b) {
  const int32_t n = a.long_form;
  const int32_t m = b.long_form;
  if (m == 0) RunError(201, "");
  IntegerResult(WrapDiv(n, m), kTypeLong);
}

void IntegerDivideFunction() {
  const Operand a = Read(',');
  IntegerDivideOnOperands(a, Read(')'));
}

void RemainderOnOperands(const Operand& a, const Operand& b) {
  const int32_t n = a.long_form;
  const int32_t m = b.integer;
  if (m == 0) RunError(201, "");
  FloatResult(WrapRem(n, m));  // the remainder keeps the sign of n, as required
}

void RemainderFunction() {
  const Operand a = Read(',');
  RemainderOnOperands(a, Read(')'));
}

void BitAndFunction() {
  int32_t n = Read(',').long_form;
  int32_t m = Read(')').long_form;
  IntegerResult(n & m, kTypeLong);
}

void BitOrFunction() {
  int32_t n = Read(',').long_form;
  int32_t m = Read(')').long_form;
  FloatResult(n | m);
}

void AddOnOperands(const Operand& a, const Operand& b) { ArithmeticOn(Arithmetic::Add, a, b); }
void SubtractOnOperands(const Operand& a, const Operand& b) { ArithmeticOn(Arithmetic::Subtract, a, b); }
void MultiplyOnOperands(const Operand& a, const Operand& b) { ArithmeticOn(Arithmetic::Multiply, a, b); }
void DivideOnOperands(const Operand& a, const Operand& b) { ArithmeticOn(Arithmetic::Divide, a, b); }

void CheckComparand(const Operand& first) { CompareFirst(first.floating); }

void NotEqualOnOperands(const Operand& a, const Operand& b) {
  CompareWith(Comparison::NotEqual, CompareFirst(a.floating), b.floating);
}
void EqualOnOperands(const Operand& a, const Operand& b) {
  CompareWith(Comparison::Equal, CompareFirst(a.floating), b.floating);
}
void GreaterOnOperands(const Operand& a, const Operand& b) {
  CompareWith(Comparison::Greater, CompareFirst(a.floating), b.floating);
}
void LessOnOperands(const Operand& a, const Operand& b) {
  CompareWith(Comparison::Less, CompareFirst(a.floating), b.floating);
}

// ---- Two whole operands ---------------------------------------------------------------
// Both operands are below 2^31: they pass the 6-byte real unchanged, their sum and
// difference are exact in a double, and a product's exact value (below 2^62) rounds to
// the same double from a 64-bit integer as from the extended product. Every form is
// then what the general computation gives.

namespace {

void WholeFloatResult(int64_t exact) {
  FloatValue = static_cast<double>(exact);
  LongValue = WrapToInt32(exact);
  IntValue = LongValue;
  ValueType = kTypeFloat;
}

bool Truth(bool r) {
  IntValue = LongValue = r ? 1 : 0;
  FloatValue = IntValue;
  ValueType = kTypeInteger;
  return true;
}

}  // namespace

bool AddOnWholes(int32_t a, int32_t b) {
  WholeFloatResult(static_cast<int64_t>(a) + b);
  return true;
}
bool SubtractOnWholes(int32_t a, int32_t b) {
  WholeFloatResult(static_cast<int64_t>(a) - b);
  return true;
}
bool MultiplyOnWholes(int32_t a, int32_t b) {
  WholeFloatResult(static_cast<int64_t>(a) * b);
  return true;
}
bool IntegerDivideOnWholes(int32_t a, int32_t b) {
  if (b == 0) return false;
  IntValue = LongValue = WrapDiv(a, b);
  FloatValue = LongValue;
  ValueType = kTypeLong;
  return true;
}
bool RemainderOnWholes(int32_t a, int32_t b) {
  if (b == 0) return false;
  // |a % b| < |b| <= 2^31: the float's long form is the remainder itself.
  IntValue = LongValue = WrapRem(a, b);
  FloatValue = LongValue;
  ValueType = kTypeFloat;
  return true;
}
bool NotEqualOnWholes(int32_t a, int32_t b) { return Truth(a != b); }
bool EqualOnWholes(int32_t a, int32_t b) { return Truth(a == b); }
bool GreaterOnWholes(int32_t a, int32_t b) { return Truth(a > b); }
bool LessOnWholes(int32_t a, int32_t b) { return Truth(a < b); }

void NotEqualFunction() { Compare(Comparison::NotEqual); }

void EqualFunction() { Compare(Comparison::Equal); }

void GreaterFunction() { Compare(Comparison::Greater); }

void LessFunction() { Compare(Comparison::Less); }

void LogicalNotFunction() { IntegerResult(Read(')').long_form == 0 ? 1 : 0, kTypeLong); }

void AbsoluteFunction() {
  Operand a = Read(')');
  FloatResult(std::fabs(static_cast<long double>(a.floating)));
  LongValue = WrapAbs(a.long_form);
}

void NaturalLogFunction() {
  double x = Read(')').floating;
  if (x <= 0) RunError(200, "");  // the logarithm of 0 is not a number either
  FloatResult(std::log(static_cast<long double>(x)));
}

void SquareRootFunction() {
  double x = Read(')').floating;
  if (x < 0) RunError(200, "");
  FloatResult(std::sqrt(static_cast<long double>(x)));
}

void PiFunction() { FloatResult(3.141592653589793); }

void IntegerPartFunction() {
  LongValue = FloatToLong(Read(')').floating);
  FloatValue = LongValue;
  ValueType = kTypeLong;
}

void RandomFunction() {
  uint32_t n = static_cast<uint32_t>(Read(')').long_form);
  RandomSeed = RandomSeed * 134775813u + 1u;
  auto result = static_cast<uint32_t>((static_cast<uint64_t>(RandomSeed) * n) >> 32);
  LongValue = static_cast<int32_t>(result);
  FloatValue = static_cast<int16_t>(result & 0xFFFF);  // the float form keeps the low 16 bits
  ValueType = kTypeFloat;
}

void ColourNumberFunction() {
  int32_t r = Read(',', kKindNumber).integer;
  int32_t g = Read(',', kKindNumber).integer;
  int32_t b = Read(')', kKindNumber).integer;
  int32_t top = TrueColorMode ? 255 : 31;
  int32_t scale = TrueColorMode ? 256 : 32;
  r = r > top ? top : r;
  g = g > top ? top : g;
  b = b > top ? top : b;
  IntegerResult(WrapToInt32(r + static_cast<int64_t>(scale) * g + static_cast<int64_t>(scale) * scale * b),
                kTypeInteger);
}

// 0xC8: both values are read; the condition chooses one.
void ChooseFunction() {
  int32_t f = Read(',').integer;
  ReadArgument(',', kKindAny);
  const ShortString a_text = StringValue;
  int32_t a_int = IntValue, a_long = LongValue;
  ReadArgument(')', kKindAny);
  if (f != 0) {
    StringValue = a_text;
    IntValue = a_int;
    LongValue = a_long;
  }
  ValueType = kTypeString;
}

void DecimalLogFunction() {
  double x = Read(')').floating;
  if (x <= 0) RunError(200, "");
  FloatResult(std::log(static_cast<long double>(x)) / std::log(10.0L));
}

void TangentFunction() {
  long double x = Read(')').floating;
  if (std::cos(x) == 0) RunError(200, "");
  FloatResult(std::sin(x) / std::cos(x));
}

void CotangentFunction() {
  long double x = Read(')').floating;
  if (std::sin(x) == 0) RunError(200, "");
  FloatResult(std::cos(x) / std::sin(x));
}

void PowerFunction() {
  long double x = Rounded(Read(',').floating);
  long double y = Read(')').floating;
  if (x <= 0) RunError(200, "");
  FloatResult(std::exp(y * std::log(x)));
}

void ReadAndReturnZeroFunction() {
  ReadArgument(')', kKindAny);
  IntegerResult(0, kTypeInteger);
}

void CosineFunction() { Unary<CosL>(); }

void SineFunction() { Unary<SinL>(); }

void ExponentialFunction() { Unary<ExpL>(); }

void SquareFunction() { Unary<SquareL>(); }

void ArcTangentFunction() { Unary<AtanL>(); }

}  // namespace morven
