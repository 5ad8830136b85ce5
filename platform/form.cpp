#include "form.h"

#include "application.h"

#include <QCloseEvent>

TForm::TForm(QWidget *parent) : QWidget(parent) {}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (Application && Application->mainForm() == this)
        Application->terminate();
}
