#pragma once

// A form with one control of each kind, built from controls_form.ui as the calculator windows
// are built from theirs. One handler, the OnChange of spe_1, spe_2 and e_lesen and the OnClick
// of both buttons, records what reached it.

#include "form.h"
#include "ui_controls_form.h"

#include <QStringList>

class ControlsForm : public TForm, public Ui::ControlsForm {
public:
    ControlsForm();

    // Every handler call, as "spe_1 change" or "b_eins click", in order.
    QStringList calls;

    // When set, a change of spe_1 to this text raises an error.
    QString failingText;

    void clearCalls() { calls.clear(); }

private:
    void record(QObject *sender);
};
