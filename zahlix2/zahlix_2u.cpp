/*
 * Connects the buttons and operand fields to handlers that turn two integers into a result text.
 * An operation button reads spe_1 and spe_2 afresh, computes, and writes e_ergebnis, so the window
 * keeps no operand or result outside its controls. A change to either operand blanks the result,
 * so that an old result does not stand beside new operands.
 */
#include "zahlix_2u.h"

#include "ggt.h"
#include "operations.h"
#include "text.h"

TF_Zahlix2 *F_Zahlix2 = nullptr;

TF_Zahlix2::TF_Zahlix2()
{
    // Must come first, because it creates the controls whose pointers the assignments below
    // dereference.
    setupUi(this);
    b_plus->OnClick = handler(this, &TF_Zahlix2::b_plusClick);
    b_mal->OnClick = handler(this, &TF_Zahlix2::b_malClick);
    b_div->OnClick = handler(this, &TF_Zahlix2::b_divClick);
    b_mod->OnClick = handler(this, &TF_Zahlix2::b_modClick);
    b_ggT->OnClick = handler(this, &TF_Zahlix2::b_ggTClick);
    b_kgV->OnClick = handler(this, &TF_Zahlix2::b_kgVClick);
    spe_1->OnChange = handler(this, &TF_Zahlix2::spe_1Change);
    spe_2->OnChange = handler(this, &TF_Zahlix2::spe_2Change);
    b_loesch->OnClick = handler(this, &TF_Zahlix2::b_loeschClick);
    b_ende->OnClick = handler(this, &TF_Zahlix2::b_endeClick);
}

void TF_Zahlix2::b_plusClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::sum(spe_1->value(), spe_2->value())));
}

void TF_Zahlix2::b_malClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::product(spe_1->value(), spe_2->value())));
}

void TF_Zahlix2::b_divClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::quotient(spe_1->value(), spe_2->value())));
}

void TF_Zahlix2::b_modClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::remainder(spe_1->value(), spe_2->value())));
}

void TF_Zahlix2::b_ggTClick(QObject *)
{
    int t = 0;
    // The result comes back through t, whereas kgV returns its value directly.
    core::ggT(spe_1->value(), spe_2->value(), t);
    e_ergebnis->assignText(integerText(t));
}

void TF_Zahlix2::b_kgVClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::kgV(spe_1->value(), spe_2->value())));
}

void TF_Zahlix2::spe_1Change(QObject *)
{
    e_ergebnis->assignText(QString());
}

void TF_Zahlix2::spe_2Change(QObject *)
{
    e_ergebnis->assignText(QString());
}

void TF_Zahlix2::b_loeschClick(QObject *)
{
    // Only the operands are reset here; e_ergebnis is written by the operation and change
    // handlers.
    spe_1->setValue(0);
    spe_2->setValue(0);
}

void TF_Zahlix2::b_endeClick(QObject *)
{
    close();
}
