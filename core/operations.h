#pragma once

// The natural-number operations of the calculators, on signed 32-bit operands. Results wrap
// around in 32-bit two's-complement arithmetic; within the operand fields' range 0..46340 no
// operation overflows. A division, remainder, ggT or kgV by zero raises runtime::EDivByZero
// at the step that divides, before any later step.

#include <cstdint>

namespace core {

std::int32_t sum(std::int32_t a, std::int32_t b) noexcept;
std::int32_t product(std::int32_t a, std::int32_t b) noexcept;

// a divided by b, truncated toward zero.
std::int32_t quotient(std::int32_t a, std::int32_t b);

// a - b * (a div b).
std::int32_t remainder(std::int32_t a, std::int32_t b);

} // namespace core
