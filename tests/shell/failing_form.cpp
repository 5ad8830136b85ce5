/*
 * Builds the form and routes both widgets' signals through the application object's dispatch, with
 * the widget as sender, so that what a handler throws is met there and not in Qt's signal code.
 */
#include "failing_form.h"

#include "application.h"
#include "exceptions.h"
#include "operations.h"

#include <QLineEdit>
#include <QPushButton>

FailingForm::FailingForm()
{
    setWindowTitle(QStringLiteral("Zahlix"));
    resize(300, 120);

    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setGeometry(16, 16, 268, 26);

    divideButton = new QPushButton(QStringLiteral("5 div 0"), this);
    divideButton->setObjectName(QStringLiteral("divideButton"));
    divideButton->setGeometry(16, 64, 120, 33);

    connect(divideButton, &QPushButton::clicked, this,
            [this] { Application->dispatch(handler(this, &FailingForm::divideButtonClick), divideButton); });
    // textEdited comes only from the user's editing, so a test can clear the field without setting
    // off the failure.
    connect(edit, &QLineEdit::textEdited, this,
            [this] { Application->dispatch(handler(this, &FailingForm::editChange), edit); });
}

void FailingForm::divideButtonClick(QObject *)
{
    // The division is evaluated first, so its exception leaves the field's text unchanged.
    edit->setText(QString::number(core::quotient(5, 0)));
}

void FailingForm::editChange(QObject *)
{
    throw runtime::Exception(editFailure);
}
