#pragma once

// The window of the calculator version 2.0. Its controls and settings are its form data,
// zahlix_2u.ui, applied when the window is constructed; the handlers below are attached after
// that, so constructing the window fires none of them. Each handler reads the operand fields,
// computes with the arithmetic core and writes the result field; a failing operation stops the
// handler before it writes, and its error goes to the application's error box.

#include "form.h"
#include "ui_zahlix_2u.h"

class QObject;

class TF_Zahlix2 : public TForm, private Ui::TF_Zahlix2 {
public:
    TF_Zahlix2();

private:
    void b_plusClick(QObject *sender);
    void b_malClick(QObject *sender);
    void b_divClick(QObject *sender);
    void b_modClick(QObject *sender);
    void b_ggTClick(QObject *sender);
    void b_kgVClick(QObject *sender);
    void spe_1Change(QObject *sender);
    void spe_2Change(QObject *sender);
    void b_loeschClick(QObject *sender);
    void b_endeClick(QObject *sender);
};

extern TF_Zahlix2 *F_Zahlix2;
