#include "integer_arithmetic.h"

#include "exceptions.h"

namespace runtime {

std::int32_t checkedDivide(std::int32_t dividend, std::int32_t divisor)
{
    if (divisor == 0)
        throw EDivByZero();
    if (divisor == -1) // the C++ division would overflow for -2147483648
        return wrappingSubtract(0, dividend);
    return dividend / divisor;
}

std::int32_t checkedRemainder(std::int32_t dividend, std::int32_t divisor)
{
    if (divisor == 0)
        throw EDivByZero();
    if (divisor == -1)
        return 0;
    return dividend % divisor;
}

} // namespace runtime
