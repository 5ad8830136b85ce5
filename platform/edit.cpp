#include "edit.h"

#include <algorithm>
#include <QFontMetrics>

TCustomEdit::TCustomEdit(QWidget *parent) : QLineEdit(parent)
{
    // No text comes in by dropping, any more than in the original fields.
    setAcceptDrops(false);
    // Qt reports an edit that leaves the text as it was ("4" typed over a selected "4") as a
    // change too; only a text that differs from the last one reported is a change here.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text == reportedText_)
            return;
        reportedText_ = text;
        Application->dispatch(OnChange, this);
    });
}

void TCustomEdit::assignText(const QString &text)
{
    if (text != this->text())
        setText(text);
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

TEdit::TEdit(QWidget *parent) : TCustomEdit(parent) {}
