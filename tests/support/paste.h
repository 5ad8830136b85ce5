#pragma once

// Pasting as a user does, for the tests of the controls and the windows.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Pastes text over the whole text of field, as a user does with a click into it, Ctrl+A and
// Ctrl+V. The click leaves the field that had the focus, as a user's click does.
inline void pasteOver(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
