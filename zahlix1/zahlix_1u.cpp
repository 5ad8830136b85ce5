/*
 * Joins the controls of the calculator's window to the arithmetic: a click on an operation button
 * reads both operand fields, passes the values to a core function and writes the result as text
 * into e_ergebnis. The change handlers of the operands empty that field, so that no result stands
 * beside operands it was not made from.
 */
#include "zahlix_1u.h"

#include "operations.h"
#include "text.h"

TF_Zahlix1 *F_Zahlix1 = nullptr;

TF_Zahlix1::TF_Zahlix1()
{
    // Must come first: the handlers below are attached to controls that have to exist by then.
    setupUi(this);
    b_ende->OnClick = handler(this, &TF_Zahlix1::b_endeClick);
    b_plus->OnClick = handler(this, &TF_Zahlix1::b_plusClick);
    b_mal->OnClick = handler(this, &TF_Zahlix1::b_malClick);
    b_div->OnClick = handler(this, &TF_Zahlix1::b_divClick);
    b_mod->OnClick = handler(this, &TF_Zahlix1::b_modClick);
    spe_1->OnChange = handler(this, &TF_Zahlix1::spe_1Change);
    spe_2->OnChange = handler(this, &TF_Zahlix1::spe_2Change);
    b_loesch->OnClick = handler(this, &TF_Zahlix1::b_loeschClick);
}

void TF_Zahlix1::b_endeClick(QObject *)
{
    close();
}

void TF_Zahlix1::b_plusClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::sum(spe_1->value(), spe_2->value())));
}

void TF_Zahlix1::b_malClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::product(spe_1->value(), spe_2->value())));
}

void TF_Zahlix1::b_divClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::quotient(spe_1->value(), spe_2->value())));
}

void TF_Zahlix1::b_modClick(QObject *)
{
    e_ergebnis->assignText(integerText(core::remainder(spe_1->value(), spe_2->value())));
}

void TF_Zahlix1::spe_1Change(QObject *)
{
    e_ergebnis->assignText(QString());
}

void TF_Zahlix1::spe_2Change(QObject *)
{
    e_ergebnis->assignText(QString());
}

void TF_Zahlix1::b_loeschClick(QObject *)
{
    spe_1->setValue(0);
    spe_2->setValue(0);
}
