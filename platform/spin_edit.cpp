#include "spin_edit.h"

#include "beep.h"
#include "integer_arithmetic.h"
#include "text.h"

#include <climits>
#include <QAccessible>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

static_assert(sizeof(int) * CHAR_BIT == 32, "the operand fields hold 32-bit values");

namespace {

constexpr int arrowWidth = 15;
constexpr int firstRepeatDelay = 400;
constexpr int repeatInterval = 100;

} // namespace

// One of the two arrow buttons. It takes no focus of its own: a left-button press moves the focus
// into its field, the release over it steps once, and while it is held a timer steps as long as
// the pointer stays on it. Other mouse buttons do nothing.
//
// It is no QAbstractButton with auto-repeat: that stops its repeat timer when the pointer leaves
// the button and starts the first delay anew when it comes back, where this arrow goes on
// ticking, without a step while the pointer is off it, and steps on the next tick once it is
// back. It would also pass the presses of other buttons on to the field.
class SpinArrow : public QWidget {
public:
    SpinArrow(TSpinEdit *field, bool up) : QWidget(field), field_(field), up_(up), repeat_(this)
    {
        setObjectName(up ? QStringLiteral("upArrow") : QStringLiteral("downArrow"));
        repeat_.setObjectName(QStringLiteral("repeat"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        repeat_.setInterval(firstRepeatDelay);
        connect(&repeat_, &QTimer::timeout, this, [this] {
            repeat_.setInterval(repeatInterval);
            if (shownDown_)
                step();
        });
    }

    // Ends a press without a step, as when the field loses the focus while the arrow is held.
    void cancel()
    {
        repeat_.stop();
        held_ = false;
        setShownDown(false);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || held_)
            return;
        field_->focusFromArrow();
        held_ = true;
        setShownDown(true);
        repeat_.setInterval(firstRepeatDelay);
        repeat_.start();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (held_)
            setShownDown(rect().contains(event->position().toPoint()));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || !held_)
            return;
        const bool over = rect().contains(event->position().toPoint());
        cancel();
        if (over)
            step();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The second press of a double click is a press like the first.
        mousePressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override { event->accept(); }

    void hideEvent(QHideEvent *) override { cancel(); }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && !isEnabled())
            cancel();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton button;
        button.initFrom(this);
        button.state |= shownDown_ ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawControl(QStyle::CE_PushButtonBevel, button);

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = rect().adjusted(3, 2, -3, -2);
        if (shownDown_)
            arrow.rect.translate(1, 1);
        painter.drawPrimitive(up_ ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, arrow);
    }

private:
    void step()
    {
        if (up_)
            field_->stepUp();
        else
            field_->stepDown();
    }

    void setShownDown(bool down)
    {
        if (down != shownDown_) {
            shownDown_ = down;
            update();
        }
    }

    TSpinEdit *field_;
    bool up_;
    bool held_ = false;      // the left button went down on this arrow and is not yet released
    bool shownDown_ = false; // ... and the pointer is on the arrow
    QTimer repeat_;          // a child, to be found by its name; as a member it goes before the children
};

TSpinEdit::TSpinEdit(QWidget *parent)
    : TCustomEdit(parent), upArrow_(new SpinArrow(this, true)), downArrow_(new SpinArrow(this, false))
{
    setText(QStringLiteral("0"));
    setTextMargins(0, 0, arrowWidth, 0);
    // Qt would give a clickable field the focus on any press into it or into its arrows, before
    // they see the press, and always as a click. The field takes it itself: only a left press
    // on an arrow moves the focus there, and the reason tells a left press from the others.
    setFocusPolicy(Qt::TabFocus);
    // Assistive technologies hear of every change of the value, as with Qt's own spin boxes: a
    // step, typing, a paste, setValue().
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (const int read = value(); read != reportedValue_) {
            reportedValue_ = read;
            QAccessibleValueChangeEvent event(this, read);
            QAccessible::updateAccessibility(&event);
        }
    });
}

int TSpinEdit::value() const
{
    return integerFromText(text()).value_or(minValue_);
}

void TSpinEdit::setValue(int value)
{
    assignText(integerText(clamped(value)));
}

void TSpinEdit::stepUp()
{
    setValue(runtime::wrappingAdd(value(), increment_));
}

void TSpinEdit::stepDown()
{
    setValue(runtime::wrappingSubtract(value(), increment_));
}

int TSpinEdit::clamped(int value) const noexcept
{
    if (maxValue_ != minValue_) {
        if (value < minValue_)
            return minValue_;
        if (value > maxValue_)
            return maxValue_;
    }
    return value;
}

bool TSpinEdit::refuses(const QString &typed) const
{
    const QString separator = locale().decimalPoint();
    for (const char32_t c : typed.toUcs4()) {
        if (c == U'\r')
            return true;
        // Backspace, Ctrl+V and the other control characters. The invisible format characters
        // (a soft hyphen, a zero-width space or joiner, a direction mark) are no control
        // characters: they are refused like any other.
        if (QChar::category(c) == QChar::Other_Control)
            continue;
        const bool digit = c >= U'0' && c <= U'9';
        if (!digit && c != U'+' && c != U'-' && !separator.contains(QString::fromUcs4(&c, 1)))
            return true;
    }
    return false;
}

void TSpinEdit::focusFromArrow()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// A press with any button brings the focus: the left button's to place the caret, the others'
// with the whole text selected. Returns whether the focus came by this press.
bool TSpinEdit::focusFromPress(Qt::MouseButton button)
{
    if (hasFocus())
        return false;
    setFocus(button == Qt::LeftButton ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    return true;
}

void TSpinEdit::mousePressEvent(QMouseEvent *event)
{
    if (focusFromPress(event->button()) && event->button() != Qt::LeftButton) {
        // The line edit would move the caret to a middle press, and so lose the selection that
        // the focus just made; the paste on the release goes over it instead.
        event->accept();
        return;
    }
    TCustomEdit::mousePressEvent(event);
}

// Qt delivers the second press of a quick pair here, not as a press. The left button's selects
// the word under the pointer, as in any line edit; with the focus, if it went elsewhere between.
void TSpinEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    focusFromPress(Qt::LeftButton);
    TCustomEdit::mouseDoubleClickEvent(event);
}

// Keys with a character are typing, with three exceptions. Ctrl with a key is a command (Ctrl+V,
// Ctrl+Z). Alt with a key is a menu key, and with no menu it types nothing and beeps. Super
// (Meta) with a key is the desktop's, and types nothing either. AltGr is none of these: X11
// gives it a modifier of its own, and its characters are typed, and filtered, like any other.
void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plainOrShiftOrCtrl = !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.front().category() != QChar::Other_Control;
    if (event->key() == Qt::Key_Up && plainOrShiftOrCtrl) {
        stepUp();
    } else if (event->key() == Qt::Key_Down && plainOrShiftOrCtrl) {
        stepDown();
    } else if (character && (modifiers & Qt::MetaModifier)) {
        // nothing
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               (character && (modifiers & Qt::AltModifier)) ||
               (!(modifiers & Qt::ControlModifier) && refuses(text))) {
        beep();
    } else {
        TCustomEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (refuses(event->commitString())) {
        beep();
        event->accept();
        return;
    }
    TCustomEdit::inputMethodEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent *event)
{
    TCustomEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:        // a left press into the text places the caret there
    case Qt::ActiveWindowFocusReason: // the window is back: the selection is as it was
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    upArrow_->cancel();
    downArrow_->cancel();
    TCustomEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return; // the window lost the focus, or a menu took it: the field is not left
    const int read = value();
    // Set as setValue() sets it, but not announced: a screen reader still takes the field that
    // is being left for its focus, and speaks the change itself.
    if (clamped(read) != read)
        setText(integerText(clamped(read)));
}

void TSpinEdit::resizeEvent(QResizeEvent *event)
{
    TCustomEdit::resizeEvent(event);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    const QRect inside = rect().adjusted(border, border, -border, -border);
    const int upHeight = inside.height() / 2;
    upArrow_->setGeometry(inside.right() + 1 - arrowWidth, inside.top(), arrowWidth, upHeight);
    downArrow_->setGeometry(inside.right() + 1 - arrowWidth, inside.top() + upHeight, arrowWidth,
                            inside.height() - upHeight);
}
