#include "button.h"

#include <QKeyEvent>
#include <QMouseEvent>

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    // Qt would give the button the focus on a press with any mouse button, before the button
    // sees it; it takes the focus itself, on the left button's press alone.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { TApplication::dispatch(OnClick, this); });
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    // The second press of a double click comes here too, through QWidget's double-click handler.
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QPushButton::mousePressEvent(event);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        break;
    default:
        QPushButton::keyPressEvent(event); // Space; Escape and the rest go to the form
        return;
    }
    event->accept();
}
