#pragma once

// Pasting as a user does, for the tests of the controls and the windows.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Pastes text over the whole text of field, as a user does with a click into it, Ctrl+A and
// Ctrl+V. The click leaves the field that had the focus, as a user's click does. An empty text,
// which a paste leaves alone (there is nothing to paste), empties the field as a user does: with
// Ctrl+A and Delete.
inline void pasteOver(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
