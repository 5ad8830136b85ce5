#pragma once

// A small form whose handlers fail: a button whose handler divides by zero, and a text field
// whose change handler fails with a message of its own.

#include "form.h"

class QLineEdit;
class QObject;
class QPushButton;

class FailingForm : public TForm {
public:
    FailingForm();

    QLineEdit *edit = nullptr;
    QPushButton *divideButton = nullptr;

    // The message of the text field's failure: its markup must be shown as it stands.
    static constexpr const char *editFailure = "<i>Kein</i> Zugriff?";

private:
    void divideButtonClick(QObject *sender);
    void editChange(QObject *sender);
};
