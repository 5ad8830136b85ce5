#pragma once

// The operand field's values, for the tests of the controls: what a text reads as, and where
// setting a value clamps it. The layers above the field, which only pass its value on, each
// show the wiring with a row of their own.

#include <optional>

namespace fieldValues {

// A text and the value it reads as; none for a text that does not convert, which reads as the
// field's minValue.
struct Reading {
    const char *name;
    const char *text;
    std::optional<int> value;
};

inline constexpr Reading readings[] = {
    {"in range", "12", 12},
    {"above the range, not clamped", "99999", 99999},
    {"negative, not clamped", "-5", -5},
    {"hexadecimal", "$10", 16},
    {"hex all ones", "$FFFFFFFF", -1},
    {"leading blank", " 5", 5},
    {"trailing blank: MinValue", "5 ", std::nullopt},
    {"empty: MinValue", "", std::nullopt},
    {"minus inside: MinValue", "0-5", std::nullopt},
    {"decimal separator: MinValue", "1.5", std::nullopt},
    {"beyond 32 bits: MinValue", "2147483648", std::nullopt},
};

// A value set into a field with these limits, and the text it ends as.
struct Clamp {
    const char *name;
    int minValue;
    int maxValue;
    int value;
    const char *text;
};

inline constexpr Clamp clamps[] = {
    {"within", 0, 46340, 12, "12"},
    {"below", 0, 46340, -5, "0"},
    {"above", 0, 46340, 99999, "46340"},
    {"equal limits: no clamping", 5, 5, 99, "99"},
    {"crossed limits: lower first", 10, 0, 5, "10"},
    {"crossed limits, above both", 10, 0, 20, "0"},
};

} // namespace fieldValues
