#include "controls_form.h"

#include "exceptions.h"

ControlsForm::ControlsForm()
{
    setupUi(this);
    spe_1->OnChange = handler(this, &ControlsForm::spe_1Change);
    spe_2->OnChange = handler(this, &ControlsForm::spe_2Change);
    e_lesen->OnChange = handler(this, &ControlsForm::e_lesenChange);
    b_eins->OnClick = handler(this, &ControlsForm::b_einsClick);
    b_zwei->OnClick = handler(this, &ControlsForm::b_zweiClick);
}

void ControlsForm::spe_1Change(QObject *sender)
{
    calls << sender->objectName() + " change";
    if (!failingText.isEmpty() && spe_1->text() == failingText)
        throw runtime::Exception("Zu viele Ziffern");
}

void ControlsForm::spe_2Change(QObject *sender)
{
    calls << sender->objectName() + " change";
}

void ControlsForm::e_lesenChange(QObject *sender)
{
    calls << sender->objectName() + " change";
}

void ControlsForm::b_einsClick(QObject *sender)
{
    calls << sender->objectName() + " click";
}

void ControlsForm::b_zweiClick(QObject *sender)
{
    calls << sender->objectName() + " click";
}
