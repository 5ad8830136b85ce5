#pragma once

// Pasting as a user does, for the tests of the controls.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Pastes text over the whole text of field, as a user does with Ctrl+A, Ctrl+V; gives the field
// the focus first if it has not got it.
inline void pasteOver(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    if (!field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
