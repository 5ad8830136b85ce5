#pragma once

// The operand field: a single-line text field with a pair of small arrow buttons at its right
// end. It is a QLineEdit rather than a QSpinBox because its text is never validated: "$10",
// " 5" or "99999" stand as typed or pasted, and the value is whatever that text reads as.
//
// - value() converts the text; a text that does not convert reads as minValue. Reading never
//   clamps and never changes the text.
// - setValue() clamps into minValue..maxValue (the lower limit first; no clamping when the two
//   are equal) and writes the value's text, unless that text is already there.
// - Leaving the field for another control of its window clamps the value read; a text that does
//   not convert stays. Another application or an error box taking the focus is not leaving.
// - The arrow buttons and the Up and Down keys step the value read by the increment, wrapping
//   around in 32 bits before the clamp. An arrow steps on the release over it; held down, it
//   steps after 400 ms and then every 100 ms while the pointer stays on it.
// - Typing is filtered: digits, "+", "-", the locale's decimal separator and control characters
//   other than Enter; anything else, Enter and the invisible format characters included, beeps.
//   A key with Alt held types nothing and beeps; one with Super held types nothing. Paste and
//   cut are not filtered.
// - The whole text is selected whenever the field gets the focus other than by a left-button
//   press into its text: by Tab, at the window's first activation, by a press on an arrow, by a
//   right or middle press. Every press takes the focus, the second of a double click included.

#include "edit.h"

#include <QString>

class SpinArrow;

class TSpinEdit : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int minValue() const noexcept { return minValue_; }

    void setMinValue(int value) noexcept { minValue_ = value; }

    int maxValue() const noexcept { return maxValue_; }

    void setMaxValue(int value) noexcept { maxValue_ = value; }

    int increment() const noexcept { return increment_; }

    void setIncrement(int increment) noexcept { increment_ = increment; }

    int value() const;
    void setValue(int value);

    void stepUp();
    void stepDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class SpinArrow;

    int clamped(int value) const noexcept;
    bool refuses(const QString &typed) const;
    void focusFromArrow();
    bool focusFromPress(Qt::MouseButton button);

    SpinArrow *upArrow_;
    SpinArrow *downArrow_;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    int reportedValue_ = 0; // the value last reported to assistive technologies
};
