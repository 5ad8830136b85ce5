#pragma once

// The operand field's values, for the tests of the controls: what a text reads as, and where
// setting a value clamps it. The layers above the field, which only pass its value on, each
// show the wiring with a row of their own.

#include <optional>

namespace fieldValues {

// A text and the value it reads as; none for a text that does not convert, which reads as the
// field's minValue. Which texts convert, and to what, is the run-time's conversion, which its own
// tests hold to every kind of text: one row shows that the field reads with it. The field's own
// part is the minValue of a text that does not convert, and a reading never clamped.
struct Reading {
    const char *name;
    const char *text;
    std::optional<int> value;
};

inline constexpr Reading readings[] = {
    {"hexadecimal, as the run-time reads it", "$10", 16},
    {"above the range, not clamped", "99999", 99999},
    {"negative, not clamped", "-5", -5},
    {"not converted: MinValue", "", std::nullopt},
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
