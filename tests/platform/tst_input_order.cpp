// What the user did is done in the order they did it, also while a screen reader is slow to
// answer. Qt's AT-SPI bridge holds every key back until the screen reader has seen it, and a
// click comes through at once: the application object lets a click wait for the keys before it.
// The test runs on an X server, where Qt's bridge serves the program, with a registry of its own
// on the accessibility bus (support/with-slow-registry) that answers each key as a row asks: it
// types digits into the first operand of the real window of version 2.0 and clicks "+" at once,
// as Qt's platform plugin hands them over, through the window.

#include "accessibility.h"
#include "application.h"
#include "button.h"
#include "edit.h"
#include "error_box.h"
#include "spin_edit.h"
#include "support/modal_box.h"
#include "support/slow_registry.h"
#include "support/test_main.h"
#include "zahlix_2u.h"

#include <memory>
#include <QAccessible>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

class InputOrderTest : public QObject {
    Q_OBJECT

    SlowRegistry registry;
    std::unique_ptr<TF_Zahlix2> window;
    TSpinEdit *spe_1 = nullptr;
    TEdit *e_ergebnis = nullptr;

    template <class Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = window->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // Types text into the window as Qt's platform plugin hands a key over: to the window, whose
    // focused control takes it.
    void type(const QString &text)
    {
        for (const QChar digit : text)
            QTest::keyClick(window->windowHandle(), digit.toLatin1());
    }

    // Clicks a control as the platform plugin hands a click over: to the window, at the place of
    // the control's middle.
    void click(QWidget *control)
    {
        const QPoint middle = control->mapTo(window.get(), control->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, middle);
    }

private slots:

    void initTestCase()
    {
        QVERIFY2(registry.reachable(), "no registry of the test on the session bus: run this "
                                       "under support/with-slow-registry");
        // The bridge comes up over the bus in a few turns of the event loop.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility bridge did not come up", 5000);
    }

    void init()
    {
        window = std::make_unique<TF_Zahlix2>();
        spe_1 = control<TSpinEdit>("spe_1");
        e_ergebnis = control<TEdit>("e_ergebnis");
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), spe_1);
        control<TSpinEdit>("spe_2")->setValue(5);
        registry.keys(); // what showing the window told is not this test's
        // A click that waits for held keys to the end says so, and fails the test: no row here
        // leaves a key unanswered by the bridge for that long.
        QTest::failOnWarning(QRegularExpression(".*"));
    }

    void cleanup()
    {
        forgetAwaitedBoxes();
        registry.answer(0, false);
        if (window)
            window->hide();
        window.reset();
    }

    void aClickAfterTypedDigitsComputesWithThem_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("result");
        // Qt's bridge waits 100 ms for an answer, and then hands the key on as if the screen
        // reader had let it pass.
        QTest::newRow("answered after 50 ms") << 50 << false << "34"
                                              << "39";
        QTest::newRow("answered after the bridge gave up") << 2000 << false << "34"
                                                           << "39";
        QTest::newRow("never answered") << -1 << false << "34"
                                        << "39";
        // A key the screen reader takes for itself (Orca's commands) never reaches the window;
        // the click is still done, on the operand as it was.
        QTest::newRow("taken by the screen reader") << 50 << true << "0"
                                                    << "5";
    }

    void aClickAfterTypedDigitsComputesWithThem()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, taken);
        QFETCH(QString, operand);
        QFETCH(QString, result);
        registry.answer(delayMs, taken);
        // Where the bridge gives up on the registry, it says so once for each key it held back.
        if (delayMs < 0 || delayMs > 100) {
            for (int key = 0; key < 4; ++key)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("^QSpiApplication::keyEventError.*NoReply"));
        }
        type("34");
        QElapsedTimer clicking;
        clicking.start();
        click(control("b_plus"));
        // The click waited for the keys, and no longer: not to the end of its longest wait (1 s).
        QVERIFY2(clicking.elapsed() < 1000,
                 qPrintable(QString("the click took %1 ms").arg(clicking.elapsed())));
        QVERIFY2(e_ergebnis->text() == result && spe_1->text() == operand,
                 qPrintable(QString("after typing 34 and a click on +, the result is '%1' with '%2' in "
                                    "the first operand, where '%3' with '%4' was due")
                                .arg(e_ergebnis->text(), spe_1->text(), result, operand)));
        QCOMPARE(QApplication::focusWidget(), control("b_plus"));
        // The screen reader was told of every key, in the order typed.
        QStringList told;
        QTRY_VERIFY2_WITH_TIMEOUT((told += registry.keys()).size() >= 4, qPrintable(told.join(", ")), 5000);
        QCOMPARE(told, QStringList({"press 3", "release 3", "press 4", "release 4"}));
    }

    // A held Space on "div" with a zero opens the error box only once the screen reader has
    // answered: a click that came after the Space, and waited for it, lands on a window the box
    // blocks, and is dropped, as Qt drops every click there while the box is open.
    void aClickAfterAKeyThatOpensABoxIsDropped()
    {
        registry.answer(50, false);
        spe_1->setValue(7);
        control<TSpinEdit>("spe_2")->setValue(0);
        auto *b_div = control<TButton>("b_div");
        b_div->setFocus(Qt::TabFocusReason);
        QString boxText;
        onNextBox([&boxText](QMessageBox *box) {
            boxText = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        click(control("b_plus"));
        QCOMPARE(boxText, "Division by zero.");
        // The window's own focus: the box gives the window the focus back only as it activates.
        QVERIFY2(window->focusWidget() == b_div && e_ergebnis->text().isEmpty() &&
                     !control<TButton>("b_plus")->isDown(),
                 "the click on + came through after the box had closed");
    }

    // The key that closes the error box is handed on by the bridge before the box goes: its
    // release, still held back as the box closes on the press, is not for an object that has
    // gone (whose copy the bridge would never free: the sanitizers' build finds that leak).
    void theKeyThatClosesTheBoxIsHandedOnBeforeTheBoxGoes()
    {
        registry.answer(80, false);
        spe_1->setValue(7);
        control<TSpinEdit>("spe_2")->setValue(0);
        QString boxText;
        onNextBox([&boxText](QMessageBox *box) {
            boxText = box->text();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        click(control("b_div"));
        QCOMPARE(boxText, "Division by zero.");
        QVERIFY2(!Application->keysHeldBack(), "the box went while a key for it was held back");
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Only the click that the box interrupted is dropped: the next click after typed digits waits
    // for them again, and is done.
    void aClickAfterABoxWaitsAndIsDone()
    {
        aClickAfterAKeyThatOpensABoxIsDropped();
        if (QTest::currentTestFailed())
            return;
        control<TSpinEdit>("spe_2")->setValue(5);
        spe_1->setFocus(Qt::TabFocusReason);
        spe_1->selectAll();
        type("34");
        click(control("b_plus"));
        QVERIFY2(e_ergebnis->text() == "39" && spe_1->text() == "34",
                 qPrintable(QString("after a box, typing 34 and a click on + gave '%1' with '%2' in the "
                                    "first operand, where '39' with '34' was due")
                                .arg(e_ergebnis->text(), spe_1->text())));
    }
};

int main(int argc, char *argv[])
{
    return runTests<InputOrderTest>(argc, argv, shell::showErrorBox, installAccessibleInterfaces);
}

#include "tst_input_order.moc"
