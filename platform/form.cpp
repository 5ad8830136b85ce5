#include "form.h"

#include "application.h"
#include "readable_colours.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    // Windows fill their background with the colour of button faces, as the desktop's palette
    // gives it.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The ring goes with the focus, also to and from another window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        for (const QWidget *control : {old, now}) {
            if (!focusRing(control).isEmpty())
                update(focusRing(control));
        }
    });
}

namespace {

constexpr int focusRingWidth = 2;

} // namespace

// Where the ring around control lies in the form: none for what is not one of its controls.
QRegion TForm::focusRing(const QWidget *control) const
{
    if (!control || control == this || control->window() != this)
        return {};
    const QRect bounds(control->mapTo(this, QPoint(0, 0)), control->size());
    const int width = focusRingWidth;
    return QRegion(bounds.adjusted(-width, -width, width, width)).subtracted(bounds);
}

void TForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The focus widget of the application, not of the form: only that of the active window has
    // the focus.
    const QRegion ring = focusRing(QApplication::focusWidget());
    if (ring.isEmpty())
        return;
    QPainter painter(this);
    const QColor colour = focusRingColour(palette());
    for (const QRect &part : ring)
        painter.fillRect(part, colour);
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
