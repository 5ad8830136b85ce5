#include "controls_form.h"

#include "exceptions.h"

ControlsForm::ControlsForm()
{
    setupUi(this);
    const TNotifyEvent recorder = handler(this, &ControlsForm::record);
    spe_1->OnChange = recorder;
    spe_2->OnChange = recorder;
    e_lesen->OnChange = recorder;
    b_eins->OnClick = recorder;
    b_zwei->OnClick = recorder;
}

// The sender tells the control: a button's call is a click, a field's a change.
void ControlsForm::record(QObject *sender)
{
    calls << sender->objectName() + (qobject_cast<TButton *>(sender) ? " click" : " change");
    if (sender == spe_1 && !failingText.isEmpty() && spe_1->text() == failingText)
        throw runtime::Exception("Zu viele Ziffern");
}
