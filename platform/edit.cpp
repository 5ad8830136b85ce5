#include "edit.h"

#include "announcement.h"
#include "application.h"
#include "readable_colours.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>
#include <utility>

namespace {

// Where a pasted text ends for a single-line field: at its first CR, LF or NUL, or at its end.
// (A NUL ends a copied text as it ends a C string: what follows it is no part of the text.)
qsizetype firstLineEnd(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\0')
            return i;
    }
    return text.size();
}

// The text a paste brings, read once, or none where the clipboard (or the primary selection) offers
// no text: an image alone, say, or nothing at all. The formats are asked for once: on X11 each
// request waits for the clipboard's owner, which a hung program never answers. An empty text is
// none either: it is what Qt hands over when the owner offered a text and then sent none (it
// refused, gave up midway, went, or never answered), and a text of nothing has nothing to paste.
// The text comes whole, however little of it the field takes: Qt reads all that the owner sends,
// and converts it, before it hands any of it over (200 MB sent cost some 600 MB for the moment),
// and Qt 6.4 has no way to read less.
std::optional<QString> pastedText(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data)
        return std::nullopt;
    const QStringList formats = data->formats();
    const bool offersText = std::any_of(formats.begin(), formats.end(), [](const QString &format) {
        return format == u"text/plain" || format.startsWith(u"text/plain;");
    });
    if (!offersText)
        return std::nullopt;
    QString text = data->text();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// An icon of the desktop's theme for a menu item, where the theme has one, as Qt gives its own.
void setThemeIcon(QAction *action, const QString &name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

// The item a menu opened from the keyboard starts on: its first one that can be chosen, if any.
QAction *firstChoosableItem(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->isVisible() && action->isEnabled() && !action->isSeparator();
    });
    return found == actions.end() ? nullptr : *found;
}

// Runs what when window becomes the focus window (at once if it is already), queued behind Qt's
// own handling of the change, while context lives. Only the next change counts: should the focus
// go elsewhere (to another program's window, say), what is not run.
template <class What> void whenFocusWindowIs(QWindow *window, QObject *context, What what)
{
    if (window && QGuiApplication::focusWindow() == window) {
        what();
        return;
    }

    struct Once {
        QMetaObject::Connection connection;
        bool done = false; // for a call queued before the disconnection
    };

    auto once = std::make_shared<Once>();
    once->connection = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, context,
        [window, what, once](QWindow *focused) {
            if (std::exchange(once->done, true))
                return;
            QObject::disconnect(once->connection);
            if (focused == window)
                what();
        },
        Qt::QueuedConnection);
}

} // namespace

TCustomEdit::TCustomEdit(QWidget *parent) : QLineEdit(parent)
{
    watchWindow();
    fitColours();
    // No text comes in by dropping, any more than in the original fields.
    setAcceptDrops(false);
    // Qt reports an edit that leaves the text as it was ("4" typed over a selected "4") as a
    // change too; only a text that differs from the last one reported is a change here.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text == reportedText_)
            return;
        reportedText_ = text;
        TApplication::dispatch(OnChange, this);
    });
}

void TCustomEdit::assignText(const QString &text)
{
    const bool changed = text != this->text();
    if (changed)
        setText(text);
    // A screen reader reads a change of the field with the focus itself: the announcement is
    // withdrawn then, as it is for an empty text.
    if (isReadOnly() || !isEnabled())
        announce(this, changed && hasFocus() ? QString() : text);
    else if (!hasFocus() && isVisible()) // not as the form data fills a new window
        announceValue(this, text);
}

// Tab selects a field's whole text. An empty field the user cannot edit has nothing to select,
// but the line edit would report a selection and a caret all the same, before Qt reports the
// focus; Orca takes such a report of a focused field for the focus move, and presents only the
// text at the caret: nothing. Without it, Orca hears of the focus first, and speaks the field.
void TCustomEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    const bool selects =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (selects && isReadOnly() && text().isEmpty()) {
        QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&withoutSelecting);
        return;
    }
    QLineEdit::focusInEvent(event);
}

QRect TCustomEdit::characterRect(int position) const
{
    // Qt tells only where the cursor is drawn; the character lies as far from it as the text
    // between the two is wide.
    const QString shown = displayText();
    position = std::clamp(position, 0, int(shown.size()));
    const int cursor = std::clamp(int(cursorPosition()), 0, int(shown.size()));
    const QFontMetrics metrics(font());
    const QRect cursorAt = cursorRect();
    const int x = cursorAt.center().x() + metrics.horizontalAdvance(shown.left(position)) -
                  metrics.horizontalAdvance(shown.left(cursor));
    const int width = position < shown.size() ? metrics.horizontalAdvance(shown.at(position)) : 0;
    return QRect(x, cursorAt.top(), width, cursorAt.height());
}

// QLineEdit pastes a text whole, line breaks, NULs and all, from each of its paste paths, and
// removes the selection when the clipboard holds no text (an image, say). Each path comes here
// instead: a paste that brings no text changes nothing, and a text is pasted up to the end of its
// first line, in one step of the undo history when it replaces a selection.
void TCustomEdit::pasteFirstLine(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const std::optional<QString> text = pastedText(mode);
    if (!text)
        return;
    const qsizetype end = firstLineEnd(*text);
    if (end > 0 || hasSelectedText())
        insert(text->left(end)); // over the selection, which an empty first line just removes
}

// Shift+F10 opens the context menu as the Menu key does. Qt makes a context menu event of the
// Menu key before the key reaches any widget (X11's platform sends it to the window, which hands
// it to the focus widget, from the keyboard, at its cursor); Shift+F10 becomes the same event
// here, and goes no further: an operand field has no other use for it.
bool TCustomEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
            const QPoint atCursor = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, atCursor, mapToGlobal(atCursor),
                                           key->modifiers());
            QCoreApplication::sendEvent(this, &fromKeyboard);
            key->accept();
            return true;
        }
    }
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        watchWindow();
        fitColours();
        break;
    case QEvent::PaletteChange: // new colours of the window's or of the desktop's
        fitColours();
        break;
    default:
        break;
    }
    return handled;
}

void TCustomEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+V and Shift+Insert paste the clipboard. On X11 Ctrl+Shift+Insert pastes the
        // primary selection, as it does in every Qt line edit.
        const bool selection =
            event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The X11 habit: the middle button pastes the primary selection where it was pressed, or
    // over the selection if the press left one.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        pasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own context menu of a line edit, item for item: in Qt's words, with its shortcuts and the
// desktop theme's icons, each item to be chosen when Qt's is. All but Paste: Qt asks the clipboard
// for its text as the menu opens, to offer Paste or not, and on X11 each request waits for the
// clipboard's owner, three of them, five seconds each while a hung program owns it, the window
// frozen all the while. The menu of an editable field offers Paste whatever the clipboard holds,
// and asks nothing as it opens; chosen, its Paste pastes as Ctrl+V does, with the one request that
// takes. A read-only field's menu has no Paste and asks nothing: it is Qt's own. (Qt 6.4 also
// leaves out a shortcut that the application has taken for something else, which these programs
// do not, and adds a menu of Unicode control characters where the platform asks for right-to-left
// extensions, which none of its Linux platforms does.)
QMenu *TCustomEdit::createContextMenu()
{
    if (isReadOnly())
        return createStandardContextMenu();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool showsShortcuts = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    const auto add = [&](const char *caption, std::optional<QKeySequence::StandardKey> key, const char *icon,
                         bool enabled, auto run) {
        QString text = QLineEdit::tr(caption);
        if (key && showsShortcuts)
            text += u'\t' + QKeySequence(*key).toString(QKeySequence::NativeText);
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        setThemeIcon(action, QString::fromLatin1(icon));
        connect(action, &QAction::triggered, this, run);
    };
    const bool copyable = hasSelectedText() && echoMode() == QLineEdit::Normal;
    add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", copyable, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, "edit-copy", copyable, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, "edit-paste", true, [this] { pasteFirstLine(QClipboard::Clipboard); });
    // Removes the selection, as the Delete key does.
    add("Delete", std::nullopt, "edit-delete", hasSelectedText(), [this] { del(); });
    menu->addSeparator();
    const bool allSelected = hasSelectedText() && selectionLength() == text().size();
    add("Select All", QKeySequence::SelectAll, "edit-select-all", !text().isEmpty() && !allSelected,
        [this] { selectAll(); });
    return menu;
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    // The menu is kept, closed, until the next one opens (or the field goes), not deleted as it
    // closes: Qt's accessibility bridge holds each key event until the screen reader has seen it,
    // and one for a menu that is gone by then (the release of the Escape that closed it) is never
    // freed. The next menu may open before then, as the Menu key's does (Qt's X11 platform makes
    // its context menu event before the bridge sees the key): the last one goes only once every
    // key held back has been handed on (held_keys.h).
    if (menu_) {
        awaitKeysHeldBack("A context menu");
        delete menu_;
    }
    menu_ = menu;
    menu->popup(event->globalPos());
    // The window system gives the menu's window the focus a moment after it shows, and gives it
    // back to the form's window after it closes; each time, Qt tells assistive technologies that
    // the form's window is active, which Orca speaks as the window and takes for the focus. So
    // what a screen reader is to speak last waits for that.
    //
    // Opened from the keyboard, the menu starts on its first item, so that a screen reader speaks
    // that item at once, and not only after Down (QMenu tells of the active item as it makes it
    // active), unless the user has chosen another meanwhile.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (QAction *first = firstChoosableItem(menu)) {
            whenFocusWindowIs(menu->windowHandle(), menu, [menu, first] {
                if (!menu->activeAction())
                    menu->setActiveAction(first);
            });
        }
    }
    // Closed, the menu leaves the focus on the field, which is told again.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        whenFocusWindowIs(window()->windowHandle(), this, [this] {
            if (hasFocus()) {
                QAccessibleEvent focused(this, QAccessible::Focus);
                QAccessible::updateAccessibility(&focused);
            }
        });
    });
}

// Qt tells a new palette of the application's only to its windows, and a window passes on only
// what changes its controls' palettes: not a colour that the field's own palette holds, as a new
// greyed text or highlight colour alone would be. So the field hears of every new palette from
// its window.
bool TCustomEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange))
        fitColours();
    return QLineEdit::eventFilter(watched, event);
}

void TCustomEdit::watchWindow()
{
    QWidget *shownIn = isWindow() ? nullptr : window();
    if (shownIn == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = shownIn;
    if (window_)
        window_->installEventFilter(this);
}

// The field's own palette holds the fitted colours alone: every other colour still comes from the
// window and the desktop, and a change of them comes here to fit them anew. The inactive colours
// count too: a selection stays shown while another window (an error box) is active.
void TCustomEdit::fitColours()
{
    if (fitting_)
        return;
    fitting_ = true;
    QPalette inherited = QApplication::palette(this);
    if (const QWidget *parent = parentWidget(); parent && !isWindow())
        inherited = parent->palette().resolve(inherited);
    QPalette own;
    own.setColor(QPalette::Disabled, QPalette::Text, readableGreyedText(inherited));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const SelectionColours selection = readableSelection(inherited, group);
        own.setColor(group, QPalette::Highlight, selection.highlight);
        own.setColor(group, QPalette::HighlightedText, selection.highlightedText);
    }
    setPalette(own);
    fitting_ = false;
}

TEdit::TEdit(QWidget *parent) : TCustomEdit(parent) {}
