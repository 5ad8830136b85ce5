#include "reference_conversion.h"

#include <string>

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allOf(std::string_view text, bool (*predicate)(char))
{
    for (char c : text)
        if (!predicate(c))
            return false;
    return true;
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

// Whether the decimal digits (no leading zeros) are at most the limit, both as text.
bool atMost(std::string_view digits, std::string_view limit)
{
    if (digits.size() != limit.size())
        return digits.size() < limit.size();
    return digits <= limit;
}

} // namespace

std::optional<std::int32_t> referenceTextToInteger(std::string_view text)
{
    // Rule: leading blanks (spaces only) are skipped.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);

    // Rule: "$", "x", "X", "0x" or "0X" and one or more hexadecimal digits, at most 8 of them
    // significant, as a 32-bit pattern.
    std::string_view hex;
    bool isHex = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
        isHex = true;
    } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        hex = text.substr(1);
        isHex = true;
    }
    if (isHex) {
        if (hex.empty() || !allOf(hex, isHexDigit))
            return std::nullopt;
        const std::string_view significant = withoutLeadingZeros(hex);
        if (significant.size() > 8)
            return std::nullopt;
        const unsigned long pattern = std::stoul(std::string(significant), nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }

    // Rule: an optional sign and one or more decimal digits, within -2147483648..2147483647.
    bool negative = false;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !allOf(digits, isDecimalDigit))
        return std::nullopt;
    const std::string_view magnitude = withoutLeadingZeros(digits);
    if (!atMost(magnitude, negative ? "2147483648" : "2147483647"))
        return std::nullopt;
    const long long value = std::stoll(std::string(magnitude));
    return static_cast<std::int32_t>(negative ? -value : value);
}
