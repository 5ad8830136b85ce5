#include "accessibility.h"

#include "announcement.h"
#include "application.h"
#include "edit.h"
#include "form.h"
#include "spin_edit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextBoundaryFinder>
#include <utility>

namespace {

// Runs an assistive technology's change of a control the way a user's change runs: an error
// raised on the way, by a change handler or for want of memory, goes to the error display.
template <class Change> void changeGuarded(QObject *control, Change change)
{
    TApplication::dispatch([&change](QObject *) { change(); }, control);
}

// The piece of text around offset that a boundary type cuts out: [first, second).
std::pair<int, int> segmentAt(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default: // one line, one paragraph: the whole text
        return {0, length};
    }
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    const qsizetype start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
    finder.setPosition(offset);
    const qsizetype end = finder.toNextBoundary();
    return {start < 0 ? 0 : int(start), end < 0 ? length : int(end)};
}

// A text field: QLineEdit's text, selection and cursor, and its editing, all as a user has them.
// Reading works in every state; selecting and moving the cursor only where a user can (not in a
// disabled field), editing only where a user can edit.
class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextField(TCustomEdit *field, QAccessible::Role role = QAccessible::EditableText)
        : QAccessibleWidget(field, role)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && editable())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = editable();
        // A disabled field takes no focus, whatever its focus policy says.
        state.focusable = state.focusable && field()->isEnabled();
        state.selectableText = field()->isEnabled();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        // Named, as Qt names a field, by the text of its label (its buddy).
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // ---- reading, selecting, the cursor ----

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = int(field()->selectionStart());
            *endOffset = *startOffset + int(field()->selectionLength());
        }
    }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0 && field()->isEnabled())
            field()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0 || !field()->isEnabled())
            return;
        const auto [start, end] = range(startOffset, endOffset);
        field()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return int(field()->cursorPosition()); }

    void setCursorPosition(int position) override
    {
        if (field()->isEnabled())
            field()->setCursorPosition(offsetIn(position));
    }

    QString text(int startOffset, int endOffset) const override
    {
        const auto [start, end] = range(startOffset, endOffset);
        return field()->text().mid(start, end - start);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        const QString text = field()->text();
        auto [start, end] = segmentAt(text, offsetIn(offset), boundary);
        if (start > 0)
            std::tie(start, end) = segmentAt(text, start - 1, boundary);
        else
            end = 0;
        return piece(text, start, end, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const QString text = field()->text();
        auto [start, end] = segmentAt(text, offsetIn(offset), boundary);
        if (end < text.size())
            std::tie(start, end) = segmentAt(text, end, boundary);
        else
            start = end;
        return piece(text, start, end, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        const QString text = field()->text();
        const auto [start, end] = segmentAt(text, offsetIn(offset), boundary);
        return piece(text, start, end, startOffset, endOffset);
    }

    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect local = field()->characterRect(offsetIn(offset));
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        if (!field()->rect().contains(local))
            return -1;
        return int(field()->cursorPositionAt(local));
    }

    // A field of one short line shows its whole text; moving the cursor to show a part of it
    // would only lose the user's selection.
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // ---- editing: as a user's edit, one step of the undo history, filtered like a paste ----

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }

    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!editable())
            return;
        const auto [start, end] = range(startOffset, endOffset);
        TCustomEdit *edited = field();
        changeGuarded(edited, [edited, start, end, &text] {
            edited->setSelection(start, end - start);
            edited->insert(text);
        });
    }

protected:
    TCustomEdit *field() const { return static_cast<TCustomEdit *>(widget()); }

    bool editable() const { return field()->isEnabled() && !field()->isReadOnly(); }

private:
    // An offset of the text: -2 stands for the cursor, and any other is kept inside the text.
    int offsetIn(int offset) const
    {
        if (offset == -2)
            return cursorPosition();
        return std::clamp(offset, 0, characterCount());
    }

    // A range of the text, in order; an end of -1 is the end of the text.
    std::pair<int, int> range(int startOffset, int endOffset) const
    {
        const int start = offsetIn(startOffset);
        const int end = endOffset == -1 ? characterCount() : offsetIn(endOffset);
        return std::minmax(start, end);
    }

    static QString piece(const QString &text, int start, int end, int *startOffset, int *endOffset)
    {
        *startOffset = start;
        *endOffset = end;
        return text.mid(start, end - start);
    }
};

// An operand field: a spin button whose value is what its text reads.
class AccessibleSpinEdit : public AccessibleTextField, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit *field) : AccessibleTextField(field, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return AccessibleTextField::interface_cast(type);
    }

    // The arrow buttons are no children: they take no focus, and what they do is the field's
    // increase and decrease actions.
    int childCount() const override { return 0; }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // ---- the value ----

    QVariant currentValue() const override { return spinEdit()->value(); }

    // Sets the value as the field's own setValue() does: clamped, and OnChange fired when the
    // text changes. A fraction is rounded; what is no number changes nothing.
    void setCurrentValue(const QVariant &value) override
    {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(number) || !editable())
            return;
        const int whole = int(std::lround(std::clamp(number, double(INT_MIN), double(INT_MAX))));
        TSpinEdit *field = spinEdit();
        changeGuarded(field, [field, whole] { field->setValue(whole); });
    }

    QVariant maximumValue() const override { return spinEdit()->maxValue(); }

    QVariant minimumValue() const override { return spinEdit()->minValue(); }

    QVariant minimumStepSize() const override { return spinEdit()->increment(); }

    // ---- the arrows' steps as actions ----

    QStringList actionNames() const override
    {
        QStringList names = AccessibleTextField::actionNames();
        if (editable())
            names << QAccessibleActionInterface::increaseAction()
                  << QAccessibleActionInterface::decreaseAction();
        return names;
    }

    void doAction(const QString &action) override
    {
        TSpinEdit *field = spinEdit();
        if (action == QAccessibleActionInterface::increaseAction() && editable())
            changeGuarded(field, [field] { field->stepUp(); });
        else if (action == QAccessibleActionInterface::decreaseAction() && editable())
            changeGuarded(field, [field] { field->stepDown(); });
        else
            AccessibleTextField::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == QAccessibleActionInterface::increaseAction())
            return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
        if (action == QAccessibleActionInterface::decreaseAction())
            return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
        return AccessibleTextField::keyBindingsForAction(action);
    }

private:
    TSpinEdit *spinEdit() const { return static_cast<TSpinEdit *>(widget()); }
};

// A message box: an alert, modal while it blocks the other windows. Its message is the text of
// its label child, as Qt has it; the box's value and help repeat its texts.
class AccessibleMessageBox : public QAccessibleWidget {
public:
    explicit AccessibleMessageBox(QMessageBox *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = box()->isModal();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // The title and the message: Orca brailles an alert by its name alone, and speaks
            // the message once, as part of the name, when the name holds it.
            return box()->windowTitle() + QStringLiteral(": ") + box()->text();
        case QAccessible::Value:
            return box()->text();
        case QAccessible::Help:
            return box()->informativeText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    QMessageBox *box() const { return static_cast<QMessageBox *>(widget()); }
};

// The notification that tells a form's announcement: showing while it is, its text in its line.
// It has no name of its own: Orca leaves out a label whose text the notification's name holds,
// in speech and in braille alike, so a named notification would be brailled as an empty line.
class AccessibleAnnouncement : public QAccessibleObject {
public:
    explicit AccessibleAnnouncement(Announcement *announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }

    int childCount() const override { return 1; }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(announcement()->line) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == announcement()->line ? 0 : -1;
    }

    QString text(QAccessible::Text) const override { return {}; }

    QAccessible::Role role() const override { return QAccessible::Notification; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !announcement()->showing;
        return state;
    }

private:
    Announcement *announcement() const { return static_cast<Announcement *>(object()); }
};

// The line of a notification: a read-only label whose name is the announced text.
class AccessibleAnnouncementLine : public QAccessibleObject {
public:
    explicit AccessibleAnnouncementLine(AnnouncementLine *line) : QAccessibleObject(line) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }

    int childCount() const override { return 0; }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcement()->text : QString();
    }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !announcement()->showing;
        return state;
    }

private:
    Announcement *announcement() const { return static_cast<AnnouncementLine *>(object())->announcement(); }
};

// A form: a window named by its caption, whose children are its controls and, once it has
// announced something, its notification after them.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return controlCount() + (Announcement::of(widget()) ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        if (index == controlCount()) {
            if (Announcement *announcement = Announcement::of(widget()))
                return QAccessible::queryAccessibleInterface(announcement);
        }
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() && child->object() == Announcement::of(widget()))
            return controlCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    int controlCount() const { return QAccessibleWidget::childCount(); }
};

QAccessibleInterface *platformInterface(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<TSpinEdit *>(object))
        return new AccessibleSpinEdit(field);
    if (auto *field = qobject_cast<TCustomEdit *>(object))
        return new AccessibleTextField(field);
    if (auto *form = qobject_cast<TForm *>(object))
        return new AccessibleForm(form);
    if (auto *announcement = qobject_cast<Announcement *>(object))
        return new AccessibleAnnouncement(announcement);
    if (auto *line = qobject_cast<AnnouncementLine *>(object))
        return new AccessibleAnnouncementLine(line);
    if (auto *box = qobject_cast<QMessageBox *>(object))
        return new AccessibleMessageBox(box);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(platformInterface);
    followAssistiveTechnologies();
}
