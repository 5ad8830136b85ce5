#pragma once

// Opening a text field's context menu from a test, as a right click into its text opens it, or as
// a key opens it. (A right click by QTest goes straight to the widget as a mouse event, and opens
// no menu.)

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Opens the context menu of field; returns it, or nullptr if none opened.
inline QMenu *openContextMenu(QWidget *field)
{
    const QPoint inText(8, field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inText, field->mapToGlobal(inText));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Presses key in the window of field, which has the focus, as the keyboard presses it there; returns
// the context menu that it opened, or nullptr if none opened.
//
// The Menu key comes as Qt's X11 platform delivers it: first a context menu event from the keyboard
// to the window, which Qt hands on to the focus widget, then the key itself, which an open menu
// takes. (QTest's keys never pass the platform, and Qt's offscreen platform makes no menu of the
// key.)
inline QMenu *openContextMenuByKey(QWidget *field, QKeyCombination key)
{
    QWindow *window = field->window()->windowHandle();
    if (key.key() == Qt::Key_Menu) {
        const QPoint pointer = QCursor::pos();
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, window->mapFromGlobal(pointer), pointer,
                                       key.keyboardModifiers());
        QApplication::sendEvent(window, &fromKeyboard);
    }
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// An action of a line edit's context menu, by its caption without the shortcut ("&Paste"), in Qt's
// words; a menu without it ends the test program, naming it.
inline QAction *menuAction(QMenu *menu, const char *caption)
{
    const QString translated = QLineEdit::tr(caption);
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction *action) {
        return action->text().section(u'\t', 0, 0) == translated;
    });
    if (found == actions.end())
        qFatal("no action %s in the context menu", caption);
    return *found;
}
