#pragma once

// A push button. A left press takes the focus, the second press of a double click included, and
// the release over the button clicks it; a press with any other mouse button does nothing. A
// focused button is also clicked by Enter and by Space, Escape clicks none, and no button is a
// default or cancel button. While a button has the focus, Left and Up move the focus to the
// previous control in tab order and Right and Down to the next, wrapping around.

#include "application.h"
#include "design_font.h"

#include <QPushButton>

class TButton : public QPushButton, public DesignFontProperties<TButton> {
    Q_OBJECT
    // A font of the button's own; without one it uses its form's font.
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(bool fontBold READ fontBold WRITE setFontBold)

public:
    explicit TButton(QWidget *parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
