#include "form.h"

#include "application.h"

#include <QCloseEvent>

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    // Windows fill their background with the colour of button faces, as the desktop's palette
    // gives it.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

QRect TForm::outerGeometry() const
{
    return QRect(pos(), size().grownBy(designFrame));
}

void TForm::setOuterGeometry(const QRect &outer)
{
    move(outer.topLeft()); // a window's position is that of its frame
    resize(outer.size().shrunkBy(designFrame));
}

QWidget *TForm::firstControl() const
{
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (widget->window() == this && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(this))
            return widget;
    }
    return nullptr;
}

bool TForm::event(QEvent *event)
{
    // Qt delivers the activation before it moves the focus into the window, so a focus set here
    // arrives with this reason, and an operand field selects its text as it does on Tab.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        if (QWidget *first = firstControl())
            first->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (Application && Application->mainForm() == this)
        Application->terminate();
}
