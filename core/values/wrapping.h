#pragma once
// The 32-bit machine arithmetic of a program's integers: sums, differences, products,
// negations and quotients wrap modulo 2^32, as they did on the 32-bit machine the
// language was made for. Each is computed on uint32_t (or, for a quotient, with its one
// overflowing case handled), so none of them is undefined behaviour in C++.
//
// Use them where a program's value meets arithmetic and the result is a program's
// integer, a coordinate before it is clamped, or a counter. A value that becomes a size,
// a count or a bound of the host (an allocation, a number of digits, a loop) is bounded
// instead: wrapping would turn a huge request into a small or negative one.
#include <cstdint>

namespace morven {

// The low 32 bits of v as a signed number: -2147483649 is 2147483647.
constexpr int32_t WrapToInt32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// -(-2147483648) is -2147483648.
constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// |-2147483648| is -2147483648, as the machine's negation gives.
constexpr int32_t WrapAbs(int32_t a) { return a < 0 ? WrapNeg(a) : a; }

// The quotient truncated toward zero; -2147483648 / -1 is -2147483648. The divisor is
// not 0: what a division by 0 does is the caller's decision.
constexpr int32_t WrapDiv(int32_t a, int32_t b) { return b == -1 ? WrapNeg(a) : a / b; }

// The remainder with the sign of a; -2147483648 % -1 is 0. The divisor is not 0.
constexpr int32_t WrapRem(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

}  // namespace morven
