#include "form.h"

#include "application.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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

QRect movedInto(const QRect &rect, const QRect &area)
{
    // Right and bottom first, so that the left and top edges win.
    QRect moved = rect;
    moved.moveLeft(std::max(std::min(rect.left(), area.right() + 1 - rect.width()), area.left()));
    moved.moveTop(std::max(std::min(rect.top(), area.bottom() + 1 - rect.height()), area.top()));
    return moved;
}

void TForm::setVisible(bool visible)
{
    if (visible && !placed_ && isWindow()) {
        placed_ = true;
        moveOntoScreen();
    }
    QWidget::setVisible(visible);
}

// The window system's frame is not known before the window is shown; the frame of the form
// data, a Windows caption and border, stands in for it. A window larger than the screen keeps
// its top left corner, with the caption's system menu, in view.
void TForm::moveOntoScreen()
{
    const QRect outer = outerGeometry();
    const QScreen *target = QGuiApplication::screenAt(outer.center());
    if (!target)
        target = screen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    if (!area.contains(outer))
        move(movedInto(outer, area).topLeft());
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
