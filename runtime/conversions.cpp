#include "conversions.h"

#include <charconv>
#include <limits>

namespace runtime {

namespace {

int hexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> readHexadecimal(std::string_view digits) noexcept
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (char c : digits) {
        const int value = hexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (significantDigits > 0 || value != 0)
            ++significantDigits;
        if (significantDigits > 8)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(value);
    }
    return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> readDecimal(std::string_view digits, bool negative) noexcept
{
    if (digits.empty())
        return std::nullopt;
    // The magnitude of the most negative value, one more than the largest positive one.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    if (magnitude == limit)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

} // namespace

std::string integerToText(std::int32_t value)
{
    char buffer[std::numeric_limits<std::int32_t>::digits10 + 3];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    static_cast<void>(error); // the buffer holds every 32-bit value
    return std::string(buffer, end);
}

std::optional<std::int32_t> textToInteger(std::string_view text) noexcept
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return readHexadecimal(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return readHexadecimal(text.substr(2));

    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    return readDecimal(text, negative);
}

} // namespace runtime
