#pragma once

// Greatest common divisor and least common multiple. They live in a unit of their own, so that
// a program which does not use them does not link them.

#include <cstdint>

namespace core {

// Euclid's algorithm by remainders, the first operand being the first dividend: result receives
// the greatest common divisor of a and b. When b is 0 the first remainder raises
// runtime::EDivByZero, whatever a is, and result is left as it was.
void ggT(std::int32_t a, std::int32_t b, std::int32_t &result);

// (a * b) div ggT(a, b); fails in its ggT step, before it multiplies, when b is 0.
std::int32_t kgV(std::int32_t a, std::int32_t b);

} // namespace core
