/*
 * Finds ggT by Euclid's repeated remainders; kgV divides the operands' product by it.
 */
#include "ggt.h"

#include "integer_arithmetic.h"

namespace core {

void ggT(std::int32_t a, std::int32_t b, std::int32_t &result)
{
    std::int32_t r = runtime::checkedRemainder(a, b);
    while (r != 0) {
        a = b;
        b = r;
        r = runtime::checkedRemainder(a, b);
    }
    // The last non-zero divisor: 12 and 18 give remainders 12, 6, 0, so b is 6.
    result = b;
}

std::int32_t kgV(std::int32_t a, std::int32_t b)
{
    std::int32_t t = 0;
    ggT(a, b, t);
    const std::int32_t p = runtime::wrappingMultiply(a, b);
    // For 4 and 6: 24 / 2 = 12.
    return runtime::checkedDivide(p, t);
}

} // namespace core
