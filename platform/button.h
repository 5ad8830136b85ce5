#pragma once

// A push button. It takes the focus on the press and clicks on the release over it; a focused
// button is also clicked by Enter and by Space, Escape clicks none, and no button is a default
// or cancel button. While a button has the focus, Left and Up move the focus to the previous
// control in tab order and Right and Down to the next, wrapping around.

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
    void keyPressEvent(QKeyEvent *event) override;
};
