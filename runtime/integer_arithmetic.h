#pragma once

// 32-bit two's-complement integer arithmetic as the calculators define it: sums, differences and
// products wrap around instead of overflowing, and a division or remainder by zero raises
// EDivByZero before anything is divided. Everything is computed on unsigned values or checked
// first, so no operation here has undefined behaviour in C++.

#include <cstdint>

namespace runtime {

constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrappingMultiply(std::int32_t a, std::int32_t b) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The quotient truncated toward zero. Throws EDivByZero when divisor is 0; the one quotient that
// does not fit, -2147483648 div -1, wraps around to -2147483648.
std::int32_t checkedDivide(std::int32_t dividend, std::int32_t divisor);

// dividend - divisor * (dividend div divisor), with the sign of the dividend. Throws EDivByZero
// when divisor is 0; -2147483648 mod -1 is 0.
std::int32_t checkedRemainder(std::int32_t dividend, std::int32_t divisor);

} // namespace runtime
