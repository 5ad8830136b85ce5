#include "edit.h"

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

TEdit::TEdit(QWidget *parent) : TCustomEdit(parent) {}
