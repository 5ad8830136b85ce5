#pragma once

// The window of the calculator version 1.0: the version 2.0 window with four operations, and a
// result field that is disabled instead of read-only. Its controls and settings are its form
// data, zahlix_1u.ui, applied when the window is constructed; the handlers below are attached
// after that, so constructing the window fires none of them.

#include "form.h"
#include "ui_zahlix_1u.h"

class QObject;

class TF_Zahlix1 : public TForm, private Ui::TF_Zahlix1 {
public:
    TF_Zahlix1();

private:
    void b_endeClick(QObject *sender);
    void b_plusClick(QObject *sender);
    void b_malClick(QObject *sender);
    void b_divClick(QObject *sender);
    void b_modClick(QObject *sender);
    void spe_1Change(QObject *sender);
    void spe_2Change(QObject *sender);
    void b_loeschClick(QObject *sender);
};

extern TF_Zahlix1 *F_Zahlix1;
