#pragma once

// The desktop's style, with an outline in the text colour around every button and text field.
// Under a high-contrast palette the styles' own outlines vanish: Fusion draws them in the window
// colour darkened, black on a black window, and a faint grey on white, so that an empty field
// cannot be seen at all. This style draws, over the edge of each button (the arrows of an operand
// field too) and each text field, a 1-pixel outline in the palette's text colour, greyed where the
// control is disabled. Everything else is the wrapped style's own.

#include <QProxyStyle>

class FramedStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps a new instance of the style of that name (Qt's own choice where none has it).
    explicit FramedStyle(const QString &baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
