/*
 * Unit tests for the 32-bit wrapping arithmetic helpers: addition, subtraction, multiplication,
 * division, remainder, negation, absolute value and narrowing from 64 bits. Each must give the
 * two's-complement result modulo 2^32 instead of overflowing. Each test walks a case table and
 * prints the operands on failure. The static_asserts also require the helpers to be usable in
 * constant expressions.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/values/wrapping.h"

namespace morven {
namespace {

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

// Built at compile time: a constant expression that overflowed would not compile.
static_assert(WrapAdd(kMax, 1) == kMin);
static_assert(WrapNeg(kMin) == kMin);

// Division truncates toward zero and the remainder takes the dividend's sign, as in C++. kMin /
// -1, the one quotient that does not fit, wraps to kMin, and its remainder is 0.
TEST(Wrapping, TwoOperandsWrapModulo2To32) {
  enum class Op { Add, Sub, Mul, Div, Rem };
  struct Case {
    Op op;
    int32_t a, b, expected;
  } cases[] = {
      {Op::Add, kMax, 1, kMin},   {Op::Add, kMin, -1, kMax},     {Op::Add, kMax, kMax, -2}, {Op::Add, kMin, kMin, 0},
      {Op::Add, 2, 3, 5},         {Op::Sub, kMin, 1, kMax},      {Op::Sub, kMax, -1, kMin}, {Op::Sub, 0, kMin, kMin},
      {Op::Sub, -1, kMax, kMin},  {Op::Sub, 7, 9, -2},           {Op::Mul, kMin, -1, kMin}, {Op::Mul, kMax, 2, -2},
      {Op::Mul, 65536, 65536, 0}, {Op::Mul, 65536, 32768, kMin}, {Op::Mul, -6, 7, -42},     {Op::Div, kMin, -1, kMin},
      {Op::Div, kMin, 1, kMin},   {Op::Div, -7, 2, -3},                                 // toward zero
      {Op::Div, kMax, -1, -kMax}, {Op::Rem, kMin, -1, 0},        {Op::Rem, -7, 2, -1},  // the sign of the dividend
      {Op::Rem, 7, -2, 1},        {Op::Rem, kMin, kMax, -1},
  };
  for (const Case& c : cases) {
    const int32_t got = c.op == Op::Add   ? WrapAdd(c.a, c.b)
                        : c.op == Op::Sub ? WrapSub(c.a, c.b)
                        : c.op == Op::Mul ? WrapMul(c.a, c.b)
                        : c.op == Op::Div ? WrapDiv(c.a, c.b)
                                          : WrapRem(c.a, c.b);
    EXPECT_EQ(got, c.expected) << "op " << static_cast<int>(c.op) << " on " << c.a << ", " << c.b;
  }
}

// The lowest value has no positive counterpart, so its negation and absolute value wrap back to
// kMin. kMin + 1 is the smallest value whose absolute value fits.
TEST(Wrapping, NegationAndAbsoluteValueOfTheLowest) {
  struct Case {
    int32_t a, negated, absolute;
  } cases[] = {
      {kMin, kMin, kMin}, {kMin + 1, kMax, kMax}, {kMax, -kMax, kMax}, {-1, 1, 1}, {0, 0, 0}, {5, -5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapNeg(c.a), c.negated) << c.a;
    EXPECT_EQ(WrapAbs(c.a), c.absolute) << c.a;
  }
}

// Narrowing keeps the low 32 bits read as a signed value: 4294967295 is 0xFFFFFFFF, which reads as
// -1, and INT64_MIN has all its low 32 bits zero.
TEST(Wrapping, SixtyFourBitValuesKeepTheirLow32Bits) {
  struct Case {
    int64_t v;
    int32_t expected;
  } cases[] = {
      {int64_t{kMax} + 1, kMin},
      {int64_t{kMin} - 1, kMax},
      {4294967295LL, -1},
      {4294967296LL, 0},
      {4294967296LL + 42, 42},
      {-4294967296LL - 42, -42},
      {INT64_MIN, 0},
      {INT64_MAX, -1},
      {int64_t{kMin} * -1, kMin},
      {-123, -123},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapToInt32(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace morven
