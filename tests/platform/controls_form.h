#pragma once

// A form with one control of each kind, built from controls_form.ui as the calculator windows
// are built from theirs. Its handlers record what reached them.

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
    void spe_1Change(QObject *sender);
    void spe_2Change(QObject *sender);
    void e_lesenChange(QObject *sender);
    void b_einsClick(QObject *sender);
    void b_zweiClick(QObject *sender);
};
