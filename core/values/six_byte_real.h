#pragma once
// The 6-byte real through which arithmetic, comparison and rounding operands pass:
// 40 significant bits (a hidden leading one and 39 stored fraction bits) and an
// 8-bit exponent with bias 129; exponent byte 0 is the value 0.
// Stored layout, byte 0 first: exponent, then the fraction least significant byte
// first; the top bit of byte 5 is the sign.
#include <cstdint>

namespace morven {

struct SixByteReal {
  uint8_t bytes[6] = {0, 0, 0, 0, 0, 0};
};

// Rounds x to the format: dropped bits to nearest, ties away from zero; magnitudes
// below 2^-128 become 0. False (and out unchanged) when |x| >= 2^127 after rounding,
// or x is not a number or infinite: the format cannot hold it.
bool ToSixByteReal(long double x, SixByteReal& out);

long double FromSixByteReal(const SixByteReal& real);

// Whole numbers below 2^40 in magnitude need at most 40 bits: they pass the format
// unchanged (a negative zero becomes zero, as through the format). Loop counters are
// such numbers, so this is checked inline before the general path.
template <typename Real>
inline bool ExactlyHeld(Real x, Real& rounded) {
  constexpr Real kLimit = 1099511627776.0;  // 2^40
  if (!(x > -kLimit && x < kLimit)) return false;
  auto whole = static_cast<int64_t>(x);
  if (static_cast<Real>(whole) != x) return false;
  rounded = static_cast<Real>(whole);
  return true;
}

// x as it comes back from the format; false when the format cannot hold it.
bool RoundToSixByteReal(long double x, long double& rounded);
// The same for a double, computed on its bits.
bool RoundDoubleToSixByteReal(double x, double& rounded);
inline bool RoundToSixByteReal(double x, double& rounded) {
  return ExactlyHeld(x, rounded) || RoundDoubleToSixByteReal(x, rounded);
}

// The long form of a float: rounded to the 6-byte real, then truncated toward zero;
// 0 when the magnitude is above 2147483647 (or the format cannot hold the value).
int32_t FloatToLongSlowly(double x);
inline int32_t FloatToLong(double x) {
  // A whole number that fits passes unchanged (-2^31 does not: its magnitude is out).
  if (x > -2147483648.0 && x < 2147483648.0) {
    auto whole = static_cast<int32_t>(x);
    if (static_cast<double>(whole) == x) return whole;
  }
  return FloatToLongSlowly(x);
}

}  // namespace morven
