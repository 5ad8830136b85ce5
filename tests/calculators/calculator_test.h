#pragma once

// Tests of a calculator window, driven as a user drives it: typing, pasting, clicking and Tab.
// Controls are found by their names, as in the form data; the window comes from its design.

#include "accessibility.h"
#include "application.h"
#include "button.h"
#include "edit.h"
#include "error_box.h"
#include "spin_edit.h"
#include "support/beeps.h"
#include "support/modal_box.h"
#include "support/paste.h"
#include "support/test_main.h"
#include "window_design.h"

#include <memory>
#include <QApplication>
#include <QObject>
#include <QTest>

Q_DECLARE_METATYPE(ControlDesign)

// A new window for every test, shown and active, and the ways a user works with it; with
// pasteOver() from support/paste.h, and beeps() from support/beeps.h counting from the opening.
class CalculatorFixture : public QObject {
    Q_OBJECT

public:
    explicit CalculatorFixture(WindowDesign design);

private slots:
    // Qt Test finds these in the base class too: they open and close the window around every
    // test of a class derived from it.
    void init();
    void cleanup();

protected:
    template <class Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = window->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    void click(const QString &buttonName);

    // Puts a result into the result field: a + b with both fields replaced by pasting.
    void showSum(const QString &a, const QString &b);

    static QWidget *focused() { return QApplication::focusWidget(); }

    WindowDesign design;
    std::unique_ptr<TForm> window;
    TSpinEdit *spe_1 = nullptr;
    TSpinEdit *spe_2 = nullptr;
    TEdit *e_ergebnis = nullptr;
};

class CalculatorTest : public CalculatorFixture {
    Q_OBJECT

public:
    explicit CalculatorTest(WindowDesign design);

private slots:
    void windowSettings();
    void controls_data();
    void controls();
    void fonts_data();
    void fonts();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void theWindowIsAccessibleAsAWindow();
    void settingsOfTheFields();
    void controlsInTheOrderOfTheFields();
    void tabGoesThroughTheWholeOrderAndBackToTheFirstField();
    void everyControlShowsTheFocusAroundIt();
    void operations_data();
    void operations();
    void divisionByZeroLeavesTheWindowAsItWas_data();
    void divisionByZeroLeavesTheWindowAsItWas();
    void theTextsForUsersNameTheOperationsThatReportADivisionByZero_data();
    void theTextsForUsersNameTheOperationsThatReportADivisionByZero();
    void everyOperandChangeEmptiesTheResult_data();
    void everyOperandChangeEmptiesTheResult();
    void eingabenLoeschenRewritesOnlyWhatIsNotZero();
    void changesAwayFromTheFocusAreAnnounced_data();
    void changesAwayFromTheFocusAreAnnounced();
    void enterActivatesNoButtonFromAFieldOrTheResult();
    void beendenClosesTheWindow();
};

// The main() of a window's test program: the shared tests against the window, then the tests of
// its own version (a CalculatorFixture).
template <class OwnTests> int runCalculatorTests(int argc, char *argv[], const WindowDesign &design)
{
    return runTests<CalculatorTest, OwnTests>(argc, argv, shell::showErrorBox, installAccessibleInterfaces,
                                              design);
}
