#include "calculator_test.h"

CalculatorFixture::CalculatorFixture(WindowDesign design) : design(std::move(design)) {}

void CalculatorFixture::init()
{
    countBeeps();
    window = design.create();
    spe_1 = control<TSpinEdit>("spe_1");
    spe_2 = control<TSpinEdit>("spe_2");
    e_ergebnis = control<TEdit>("e_ergebnis");
    window->show();
    window->activateWindow(); // as a window manager does with a new window
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void CalculatorFixture::cleanup()
{
    forgetAwaitedBoxes();
    // Hidden first, while the whole window still exists: what its deactivation sets off reaches
    // a window, not one half destroyed.
    if (window)
        window->hide();
    window.reset();
}

void CalculatorFixture::click(const QString &buttonName)
{
    QTest::mouseClick(control<TButton>(buttonName), Qt::LeftButton);
}

void CalculatorFixture::showSum(const QString &a, const QString &b)
{
    pasteOver(spe_1, a);
    pasteOver(spe_2, b);
    click("b_plus");
}
