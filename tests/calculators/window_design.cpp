/*
 * Builds the expected state of the two calculator windows as plain data. The version 2.0 design is
 * written out in full; the version 1.0 design starts as a copy of it and is then edited, so a
 * change to the first also reaches the second unless it is overridden there. Neither sets create,
 * which madeOf() must fill before a window can be opened.
 */
#include "window_design.h"

#include <algorithm>
#include <QtGlobal>

bool WindowDesign::has(const QString &name) const
{
    return std::any_of(controls.begin(), controls.end(),
                       [&](const ControlDesign &c) { return c.name == name; });
}

// The reference points into this design's own list, so writing through it edits the design; it
// must not be kept across adding or removing controls. An unknown name ends the program.
ControlDesign &WindowDesign::control(const QString &name)
{
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const ControlDesign &c) { return c.name == name; });
    if (found == controls.end())
        qFatal("no control %s in the design", qPrintable(name));
    return *found;
}

WindowDesign zahlix2Design()
{
    WindowDesign design;
    design.name = "F_Zahlix2";
    design.caption = "Taschenrechner Version 2.0";
    design.outerGeometry = {198, 100, 476, 314};
    // Rows that stop early take the defaults of ControlDesign: b_ggT is Liberation Sans, 14
    // pixels, not bold.
    design.controls = {
        {"l_zahl1", "TLabel", {16, 24, 83, 16}, "1. Operand : "},
        {"l_zahl2", "TLabel", {208, 24, 83, 16}, "2. Operand : "},
        {"spe_1", "TSpinEdit", {112, 16, 73, 26}, "0", "Liberation Sans", 14, false, "l_zahl1"},
        {"spe_2", "TSpinEdit", {304, 16, 73, 26}, "0", "Liberation Sans", 14, false, "l_zahl2"},
        {"b_plus", "TButton", {48, 144, 41, 33}, "+", "Liberation Sans", 21, true},
        {"b_mal", "TButton", {112, 144, 41, 33}, "*", "Liberation Serif", 21, true},
        {"b_div", "TButton", {176, 144, 49, 33}, "div", "Liberation Sans", 16, true},
        {"b_mod", "TButton", {248, 144, 49, 33}, "mod", "Liberation Sans", 16, true},
        {"b_ggT", "TButton", {320, 144, 41, 33}, "ggT"},
        {"b_kgV", "TButton", {384, 144, 41, 33}, "kgV"},
        {"l_erg", "TLabel", {104, 192, 74, 16}, "Ergebnis :  "},
        {"e_ergebnis", "TEdit", {184, 192, 121, 24}, "", "Liberation Sans", 14, false, "l_erg"},
        {"l_operationen",
         "TLabel",
         {80, 112, 319, 16},
         QString::fromUtf8("In der Menge N ausführbare Rechenoperationen: ")},
        {"b_ende", "TButton", {168, 232, 153, 33}, "Beenden"},
        {"b_loesch", "TButton", {168, 64, 153, 33}, QString::fromUtf8("Eingaben löschen")},
    };
    // Starts after spe_1 and ends on it, closing the circle; labels are no stops.
    design.tabCycle = {"spe_2",  "b_plus",   "b_mal", "b_div", "b_mod", "e_ergebnis",
                       "b_ende", "b_loesch", "b_ggT", "b_kgV", "spe_1"};
    return design;
}

WindowDesign zahlix1Design()
{
    WindowDesign design = zahlix2Design();
    design.name = "F_Zahlix1";
    design.caption = "Taschenrechner Version 1.0";
    design.outerGeometry = {198, 100, 423, 305};
    design.controls.removeIf([](const ControlDesign &c) { return c.name == "b_ggT" || c.name == "b_kgV"; });
    // moveLeft() keeps the size, where setLeft() would change the width: b_plus goes from x 48 to
    // 56 and stays 41 wide.
    design.control("l_operationen").geometry.moveLeft(56);
    design.control("b_plus").geometry.moveLeft(56);
    design.control("b_mal").geometry.moveLeft(144);
    design.control("b_div").geometry.moveLeft(232);
    design.control("b_mod").geometry.moveLeft(320);
    design.resultEnabled = false;
    // A disabled field takes no focus, so e_ergebnis drops out along with the two removed buttons:
    // eleven stops become eight.
    design.tabCycle = {"spe_2", "b_plus", "b_mal", "b_div", "b_mod", "b_ende", "b_loesch", "spe_1"};
    return design;
}
