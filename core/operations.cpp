/*
 * Hands each operation to the run-time's integer arithmetic, which does the wrapping and the zero
 * checks.
 */
#include "operations.h"

#include "integer_arithmetic.h"

namespace core {

std::int32_t sum(std::int32_t a, std::int32_t b) noexcept
{
    return runtime::wrappingAdd(a, b);
}

std::int32_t product(std::int32_t a, std::int32_t b) noexcept
{
    return runtime::wrappingMultiply(a, b);
}

std::int32_t quotient(std::int32_t a, std::int32_t b)
{
    return runtime::checkedDivide(a, b);
}

// Takes the sign of a: -7 by 2 gives -1.
std::int32_t remainder(std::int32_t a, std::int32_t b)
{
    return runtime::checkedRemainder(a, b);
}

} // namespace core
