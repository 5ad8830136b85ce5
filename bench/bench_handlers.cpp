// What a handler costs: one operation from the button click to the result text, and one change
// of an operand field's text with its change handler. A benchmark, not a test: it asserts
// nothing, and the test suite does not run it.

#include "accessibility.h"
#include "application.h"
#include "button.h"
#include "edit.h"
#include "error_box.h"
#include "spin_edit.h"
#include "zahlix_2u.h"

#include <QTest>

class HandlerBenchmark : public QObject {
    Q_OBJECT

    TF_Zahlix2 window;
    TSpinEdit *spe_1 = window.findChild<TSpinEdit *>("spe_1");
    TSpinEdit *spe_2 = window.findChild<TSpinEdit *>("spe_2");
    TEdit *e_ergebnis = window.findChild<TEdit *>("e_ergebnis");

private slots:

    void initTestCase()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        spe_1->setValue(46340);
        spe_2->setValue(46339);
    }

    // The result is emptied first each time, so that every click writes its text anew.
    void operationFromClickToResult_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("+") << "b_plus";
        QTest::newRow("kgV") << "b_kgV";
    }

    void operationFromClickToResult()
    {
        QFETCH(QString, button);
        auto *target = window.findChild<TButton *>(button);
        QBENCHMARK
        {
            e_ergebnis->clear();
            QTest::mouseClick(target, Qt::LeftButton);
        }
        QVERIFY(!e_ergebnis->text().isEmpty());
    }

    void operandTextChangeByTyping()
    {
        spe_1->setFocus(Qt::MouseFocusReason);
        spe_1->end(false);
        QBENCHMARK
        {
            QTest::keyClick(spe_1, Qt::Key_7);         // one change, and the change handler
            QTest::keyClick(spe_1, Qt::Key_Backspace); // and another
        }
    }
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv, shell::showErrorBox);
    installAccessibleInterfaces(); // as the program's start does
    HandlerBenchmark benchmark;
    return QTest::qExec(&benchmark, argc, argv);
}

#include "bench_handlers.moc"
