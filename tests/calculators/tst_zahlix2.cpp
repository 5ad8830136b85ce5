// The window of version 2.0: the shared calculator tests, and what only this version has.

#include "calculator_test.h"
#include "support/modal_box.h"
#include "zahlix_2u.h"

#include <QClipboard>

class Zahlix2Test : public CalculatorFixture {
    Q_OBJECT

public:
    using CalculatorFixture::CalculatorFixture;

private slots:

    // The road of one request: typed, tabbed and clicked as a user does.
    void roadOfOneRequest()
    {
        // The window opens with the focus in spe_1 and its "0" selected, so the typed "12"
        // replaces the zero instead of joining it.
        QVERIFY(e_ergebnis->text().isEmpty());
        QCOMPARE(focused(), spe_1);
        QCOMPARE(spe_1->selectedText(), "0");

        QTest::keyClicks(spe_1, "12");
        QCOMPARE(spe_1->text(), "12");
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QCOMPARE(spe_1->text(), "12");
        QCOMPARE(focused(), spe_2);
        QCOMPARE(spe_2->selectedText(), "0");
        QTest::keyClicks(spe_2, "18");

        // 18 mod 12 is 6 and 12 mod 6 is 0, hence 6. The click also takes the focus out of spe_2,
        // which must keep its 18.
        click("b_ggT");
        QCOMPARE(focused()->objectName(), "b_ggT");
        QCOMPARE(spe_2->text(), "18");
        QCOMPARE(e_ergebnis->text(), "6");

        // With 18 selected, the single key 0 replaces it whole, and that operand change must empty
        // the result.
        QTest::mouseDClick(spe_2, Qt::LeftButton, {}, QPoint(8, 13)); // a double click selects the word
        QTest::keyClick(spe_2, Qt::Key_0);
        QCOMPARE(spe_2->text(), "0");
        QCOMPARE(e_ergebnis->text(), "");

        // Set up before the click, because a modal box runs its own event loop and holds up
        // click() until it is answered.
        const auto box = pressOkOnNextBox();
        click("b_div");
        QVERIFY(box->seen);
        QCOMPARE(box->title, Application->title());
        QCOMPARE(box->text, "Division by zero.");
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(spe_1->text(), "12");
        QCOMPARE(spe_2->text(), "0");
        QCOMPARE(e_ergebnis->text(), "");
        // Retried, as the focus may return to the button only after further events.
        QTRY_COMPARE(focused(), control("b_div"));
    }

    void resultCanBeSelectedAndCopied()
    {
        showSum("46340", "46340");
        QTest::mouseDClick(e_ergebnis, Qt::LeftButton, {}, QPoint(10, 12));
        QCOMPARE(e_ergebnis->selectedText(), "92680");
        QTest::keyClick(e_ergebnis, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "92680");
        // The field is enabled but takes no typing, so the key must leave the sum unchanged.
        QTest::keyClicks(e_ergebnis, "1");
        QCOMPARE(e_ergebnis->text(), "92680");
    }
};

int main(int argc, char *argv[])
{
    return runCalculatorTests<Zahlix2Test>(argc, argv, madeOf<TF_Zahlix2>(zahlix2Design()));
}

#include "tst_zahlix2.moc"
