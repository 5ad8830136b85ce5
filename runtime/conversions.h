#pragma once

// Conversions between 32-bit integers and their text, as the operand fields and the result
// field use them. Texts are bytes; a text with any byte outside ASCII never converts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Decimal digits, preceded by "-" when negative; no leading zeros, blanks or grouping.
std::string integerToText(std::int32_t value);

// Reads an integer from text, or nothing when the text does not convert. Accepted, after any
// number of leading blanks (spaces only):
//   - an optional "+" or "-" and one or more decimal digits, within -2147483648..2147483647;
//   - a "$", "x", "X", "0x" or "0X" prefix and one or more hexadecimal digits, at most 8 of
//     them significant, taken as a 32-bit two's-complement pattern ("$FFFFFFFF" is -1).
// Nothing may follow the digits, and a sign cannot precede a hexadecimal prefix.
std::optional<std::int32_t> textToInteger(std::string_view text) noexcept;

} // namespace runtime
