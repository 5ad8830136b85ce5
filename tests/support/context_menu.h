#pragma once

// Opening a text field's context menu from a test, as a right click into its text opens it. (A
// right click by QTest goes straight to the widget as a mouse event, and opens no menu.)

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

// Opens the context menu of field; returns it, or nullptr if none opened.
inline QMenu *openContextMenu(QWidget *field)
{
    const QPoint inText(8, field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inText, field->mapToGlobal(inText));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}
