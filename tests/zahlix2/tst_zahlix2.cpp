// The window of version 2.0, driven as a user drives it: typing, pasting, clicking and Tab.
// Controls are found by their names, as in the form data.

#include "application.h"
#include "beep.h"
#include "button.h"
#include "edit.h"
#include "error_box.h"
#include "label.h"
#include "spin_edit.h"
#include "support/modal_box.h"
#include "zahlix_2u.h"

#include <memory>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

namespace {

// Stands outside the class because countBeep() is a plain function without an object; init() sets
// it back to 0, so that each test counts its own beeps.
int beeps = 0;

void countBeep()
{
    ++beeps;
}

} // namespace

// Qt Test calls the private slots: initTestCase() once, then init() and cleanup() round each test
// function and, where there is a _data() function, round each of its rows. So every row starts
// with a new window, both operands at "0" and no result, and no test depends on what another left
// behind.
class Zahlix2Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Zahlix2> window;
    // These three point into the window, which owns the controls: init() fetches them anew for
    // each window, and after cleanup() they dangle until the next init().
    TSpinEdit *spe_1 = nullptr;
    TSpinEdit *spe_2 = nullptr;
    TEdit *e_ergebnis = nullptr;

    // Finds a control by its object name and its class. A missing one ends the whole program
    // through qFatal() instead of failing one test, so callers use the result without a check for
    // null.
    template <class Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = window->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // The mouse press moves the focus to the button before the click takes effect, so an operand
    // field that had the focus is left, and clamped if need be, before the button's operation
    // reads it.
    void click(const QString &buttonName) { QTest::mouseClick(control<TButton>(buttonName), Qt::LeftButton); }

    // Replaces the whole text of a field by pasting, as with a click into it, Ctrl+A and Ctrl+V.
    void pasteOver(TSpinEdit *field, const QString &text)
    {
        // The text stays in the field as pasted, even out of range, until the focus leaves it:
        // "99999" becomes "46340" only then. The click lands near the left edge, in the text, and
        // Ctrl+A makes the paste replace all of it.
        QGuiApplication::clipboard()->setText(text);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Puts a result into the result field: a + b with both fields replaced by pasting.
    void showSum(const QString &a, const QString &b)
    {
        // Pasting into the second field takes the focus from the first, and the click on the
        // button takes it from the second, so both are clamped before the sum: "99999" and "4"
        // show 46344, which is 46340 + 4.
        pasteOver(spe_1, a);
        pasteOver(spe_2, b);
        click("b_plus");
    }

    // Null while no window of the program is active, which is why init() waits for the activation
    // before a test asks.
    QWidget *focused() const { return QApplication::focusWidget(); }

private slots:
    // Replaces the beep by the counter for the whole run, before the first window is made.
    void initTestCase() { setBeepSound(countBeep); }

    void init()
    {
        beeps = 0;
        // The window must be there before control() can search it, and the pointers must be
        // fetched before any test uses them.
        window = std::make_unique<TF_Zahlix2>();
        spe_1 = control<TSpinEdit>("spe_1");
        spe_2 = control<TSpinEdit>("spe_2");
        e_ergebnis = control<TEdit>("e_ergebnis");
        window->show();
        window->activateWindow(); // as a window manager does with a new window
        // Without an active window there is no focus widget, and the tests of focus, Tab and
        // selection would fail at random. If the wait fails here, Qt Test does not run the test
        // function.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Runs after a failed test too, so that a window left over cannot hold the focus when the next
    // one is shown.
    void cleanup() { window.reset(); }

    // ---- form data ----

    void windowSettings()
    {
        QCOMPARE(window->objectName(), "F_Zahlix2");
        QCOMPARE(window->windowTitle(), "Taschenrechner Version 2.0");
        QCOMPARE(window->outerGeometry(), QRect(198, 100, 476, 314));
        QCOMPARE(window->backgroundRole(), QPalette::Button);
        QCOMPARE(QFontInfo(window->font()).family(), "Liberation Sans");
        QCOMPARE(QFontMetrics(window->font()).height(), 16);
        QVERIFY(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
        // These are Qt's own defaults for a widget without limits: the user can resize the window
        // freely.
        QVERIFY(window->minimumSize().isNull() &&
                window->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fontFamily");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");

        // The row's name is the control's object name, which controls() reads back to find the
        // control. The last three arguments default to the font most controls share, so only the
        // rows that differ give them. Captions go through fromUtf8() for their umlauts, and blanks
        // at their ends count in the comparison.
        const auto row = [](const char *name, const char *kind, QRect geometry, const char *caption,
                            const char *family = "Liberation Sans", int pixels = 14, bool bold = false) {
            QTest::newRow(name) << kind << geometry << QString::fromUtf8(caption) << family << pixels << bold;
        };
        row("l_zahl1", "TLabel", {16, 24, 83, 16}, "1. Operand : ");
        row("l_zahl2", "TLabel", {208, 24, 83, 16}, "2. Operand : ");
        row("l_erg", "TLabel", {104, 192, 74, 16}, "Ergebnis :  ");
        row("l_operationen", "TLabel", {80, 112, 319, 16}, "In der Menge N ausführbare Rechenoperationen: ");
        row("spe_1", "TSpinEdit", {112, 16, 73, 26}, "0");
        row("spe_2", "TSpinEdit", {304, 16, 73, 26}, "0");
        row("b_plus", "TButton", {48, 144, 41, 33}, "+", "Liberation Sans", 21, true);
        row("b_mal", "TButton", {112, 144, 41, 33}, "*", "Liberation Serif", 21, true);
        row("b_div", "TButton", {176, 144, 49, 33}, "div", "Liberation Sans", 16, true);
        row("b_mod", "TButton", {248, 144, 49, 33}, "mod", "Liberation Sans", 16, true);
        row("e_ergebnis", "TEdit", {184, 192, 121, 24}, "");
        row("b_ende", "TButton", {168, 232, 153, 33}, "Beenden");
        row("b_loesch", "TButton", {168, 64, 153, 33}, "Eingaben löschen");
        row("b_ggT", "TButton", {320, 144, 41, 33}, "ggT");
        row("b_kgV", "TButton", {384, 144, 41, 33}, "kgV");
    }

    void controls()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, fontFamily);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);

        QWidget *widget = control(QTest::currentDataTag());
        // Compares the exact class name, so a control of a derived class or of the plain Qt class
        // fails.
        QCOMPARE(widget->metaObject()->className(), kind);
        QCOMPARE(widget->geometry(), geometry);
        // Read as a property, so that one line serves labels, buttons and fields, whatever their
        // class.
        QCOMPARE(widget->property("text").toString(), caption);
        QCOMPARE(QFontInfo(widget->font()).family(), fontFamily);
        // Gives -1 for a font set in points, so this also checks that the size was set in pixels.
        QCOMPARE(widget->font().pixelSize(), fontPixels);
        QCOMPARE(widget->font().bold(), bold);
        if (auto *label = qobject_cast<QLabel *>(widget)) // the caption fits its designed width
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            // A default button would be pressed by Enter from another control, and an "&" in a
            // caption would turn the next letter into a shortcut.
            QVERIFY(!button->isDefault() && !button->autoDefault());
            QVERIFY(!button->text().contains('&'));
        }
    }

    void settingsOfTheFields()
    {
        for (TSpinEdit *field : {spe_1, spe_2}) {
            QCOMPARE(field->minValue(), 0);
            // 46340 is the largest number whose square fits a signed 32-bit integer: 46340 * 46340
            // is 2147395600, while 46341 * 46341 is 2147488281, above 2147483647. So no product of
            // two operands in range overflows.
            QCOMPARE(field->maxValue(), 46340);
            QCOMPARE(field->value(), 0);
        }
        QVERIFY(e_ergebnis->isReadOnly());
        QVERIFY(e_ergebnis->isEnabled());
    }

    // The controls are created, and so stacked, in the order of the window's fields.
    void controlsInTheOrderOfTheFields()
    {
        QStringList names;
        // children() lists the controls in the order they were added to the window; objects that
        // are not widgets are passed over.
        for (QObject *child : window->children())
            if (child->isWidgetType())
                names << child->objectName();
        const QStringList fields{"l_zahl1", "l_zahl2",    "spe_1",         "spe_2",  "b_plus",
                                 "b_mal",   "b_div",      "b_mod",         "b_ggT",  "b_kgV",
                                 "l_erg",   "e_ergebnis", "l_operationen", "b_ende", "b_loesch"};
        QCOMPARE(names, fields);
    }

    void tabGoesThroughTheWholeOrderAndBackToTheFirstField()
    {
        QCOMPARE(focused(), spe_1);
        // Starts behind spe_1, which has the focus already, and ends with it, so the eleven steps
        // close the circle.
        const QStringList order{"spe_2",  "b_plus",   "b_mal", "b_div", "b_mod", "e_ergebnis",
                                "b_ende", "b_loesch", "b_ggT", "b_kgV", "spe_1"};
        for (const QString &name : order) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused()->objectName(), name);
        }
        // Arriving by Tab selects the whole text, so that typing replaces it.
        QCOMPARE(spe_1->selectedText(), "0");
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused()->objectName(), "b_kgV");
    }

    // ---- the road of one request ----

    void roadOfOneRequest()
    {
        QVERIFY(e_ergebnis->text().isEmpty());
        QCOMPARE(focused(), spe_1);
        // The "0" is selected from the start, so the keys "1" and "2" give "12" and no zero is
        // left beside them.
        QCOMPARE(spe_1->selectedText(), "0");

        QTest::keyClicks(spe_1, "12");
        QCOMPARE(spe_1->text(), "12");
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QCOMPARE(spe_1->text(), "12");
        QCOMPARE(focused(), spe_2);
        QCOMPARE(spe_2->selectedText(), "0");
        QTest::keyClicks(spe_2, "18");

        click("b_ggT");
        QCOMPARE(focused()->objectName(), "b_ggT");
        QCOMPARE(spe_2->text(), "18");
        // The greatest common divisor of 12 and 18.
        QCOMPARE(e_ergebnis->text(), "6");

        QTest::mouseDClick(spe_2, Qt::LeftButton, {}, QPoint(8, 13)); // a double click selects the word
        QTest::keyClick(spe_2, Qt::Key_0);
        QCOMPARE(spe_2->text(), "0");
        // Typing alone has emptied the result: the focus is still in the field and no button was
        // pressed.
        QCOMPARE(e_ergebnis->text(), "");

        // Must be set up before the click, because the box comes up and is answered while click()
        // runs; box->seen is read straight after it.
        const auto box = pressOkOnNextBox();
        click("b_div");
        QVERIFY(box->seen);
        QCOMPARE(box->title, Application->title());
        QCOMPARE(box->text, "Division by zero.");
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(spe_1->text(), "12");
        QCOMPARE(spe_2->text(), "0");
        QCOMPARE(e_ergebnis->text(), "");
        // Retried for a while, because the focus may come back to the button only after further
        // events have been handled.
        QTRY_COMPARE(focused(), control("b_div"));
    }

    // ---- operations ----

    void operations_data()
    {
        // firstAfter and secondAfter are the texts once the fields have been left. A text is
        // rewritten only if its value is out of range; one that cannot be read counts as 0, which
        // is in range, and so stays as it was pasted.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("secondAfter");
        QTest::addColumn<QString>("result");

        const auto row = [](const char *name, const char *first, const char *second, const char *button,
                            const char *firstAfter, const char *secondAfter, const char *result) {
            QTest::newRow(name) << first << second << button << firstAfter << secondAfter << result;
        };
        row("12 ggT 18", "12", "18", "b_ggT", "12", "18", "6");
        row("18 ggT 12", "18", "12", "b_ggT", "18", "12", "6");
        // A zero as the first operand is a valid case for ggT and kgV; as the second it gives the
        // error, see divisionByZeroLeavesTheWindowAsItWas().
        row("0 ggT 9", "0", "9", "b_ggT", "0", "9", "9");
        row("4 kgV 6", "4", "6", "b_kgV", "4", "6", "12");
        row("0 kgV 9", "0", "9", "b_kgV", "0", "9", "0");
        // Neighbouring numbers have no common divisor but 1, so the result is their whole product,
        // the largest that two different operands can give.
        row("46340 kgV 46339", "46340", "46339", "b_kgV", "46340", "46339", "2147349260");
        row("46340 * 46340", "46340", "46340", "b_mal", "46340", "46340", "2147395600");
        row("46340 + 46340", "46340", "46340", "b_plus", "46340", "46340", "92680");
        row("7 div 2", "7", "2", "b_div", "7", "2", "3");
        row("7 mod 2", "7", "2", "b_mod", "7", "2", "1");
        row("2 div 7", "2", "7", "b_div", "2", "7", "0");
        row("2 mod 7", "2", "7", "b_mod", "2", "7", "2");
        // "$" starts a hexadecimal number. All 32 bits set read as -1, which is below 0, so the
        // text becomes "0"; "$10" in the next row is 16, in range, and keeps its spelling.
        row("$FFFFFFFF reads -1 and is clamped", "$FFFFFFFF", "0", "b_plus", "0", "0", "0");
        row("$10 stays and reads 16", "$10", "0", "b_plus", "$10", "0", "16");
        row("leading blank stays and reads 5", " 5", "0", "b_plus", " 5", "0", "5");
        row("trailing blank stays and reads 0", "5 ", "3", "b_plus", "5 ", "3", "3");
        row("-5 in the second is clamped", "3", "-5", "b_plus", "3", "0", "3");
        // The sum is made from the clamped value: 46340 + 1 is 46341.
        row("99999 is clamped", "99999", "1", "b_plus", "46340", "1", "46341");
        row("empty stays and reads 0", "", "7", "b_plus", "", "7", "7");
        row("decimal text reads 0", "1.5", "7", "b_mal", "1.5", "7", "0");
    }

    void operations()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, button);
        QFETCH(QString, firstAfter);
        QFETCH(QString, secondAfter);
        QFETCH(QString, result);
        pasteOver(spe_1, first);
        pasteOver(spe_2, second);
        click(button);
        QCOMPARE(spe_1->text(), firstAfter);
        QCOMPARE(spe_2->text(), secondAfter);
        QCOMPARE(e_ergebnis->text(), result);
    }

    void divisionByZeroLeavesTheWindowAsItWas_data()
    {
        // The second operand is 0 in each row, so only the first is a column. ggT and kgV are here
        // as well, since they give the same error for a second operand of 0.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("button");
        QTest::newRow("9 div 0") << "9"
                                 << "b_div";
        QTest::newRow("9 mod 0") << "9"
                                 << "b_mod";
        QTest::newRow("0 div 0") << "0"
                                 << "b_div";
        QTest::newRow("9 ggT 0") << "9"
                                 << "b_ggT";
        QTest::newRow("0 ggT 0") << "0"
                                 << "b_ggT";
        QTest::newRow("9 kgV 0") << "9"
                                 << "b_kgV";
    }

    void divisionByZeroLeavesTheWindowAsItWas()
    {
        QFETCH(QString, first);
        QFETCH(QString, button);
        // Leaves a result that can be seen, such as 9 from 9 + 0; with an empty field the test
        // could not tell whether the error had emptied it.
        showSum(first, "0");
        QCOMPARE(e_ergebnis->text(), first); // "+" works with a zero
        // The second round shows that the first error left the window working and that the same
        // click gives the box again.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const auto box = pressOkOnNextBox();
            click(button);
            QVERIFY(box->seen);
            QCOMPARE(box->text, "Division by zero.");
            QCOMPARE(box->title, Application->title());
            QCOMPARE(e_ergebnis->text(), first);
            QCOMPARE(spe_1->text(), first);
            QCOMPARE(spe_2->text(), "0");
        }
    }

    void textsThatStandAfterLeaving()
    {
        // "-5" pasted behind the "0" of the second field gives "0-5", which reads 0 and stays.
        pasteOver(spe_1, "4");
        QGuiApplication::clipboard()->setText("-5");
        QTest::mouseClick(spe_2, Qt::LeftButton, {}, QPoint(5, 13));
        // End drops the selection and puts the cursor behind the "0", so the paste adds to the
        // text instead of replacing it.
        QTest::keyClick(spe_2, Qt::Key_End);
        QTest::keyClick(spe_2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spe_2->text(), "0-5");
        click("b_plus");
        QCOMPARE(spe_2->text(), "0-5");
        QCOMPARE(e_ergebnis->text(), "4");

        // Emptied with Backspace, the first field reads 0 and stays empty after the focus leaves.
        QTest::mouseClick(spe_1, Qt::LeftButton, {}, QPoint(5, 13));
        QTest::keyClick(spe_1, Qt::Key_End);
        QTest::keyClick(spe_1, Qt::Key_Backspace);
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QCOMPARE(spe_1->text(), "");
        pasteOver(spe_2, "3");
        click("b_plus");
        QCOMPARE(spe_1->text(), "");
        QCOMPARE(e_ergebnis->text(), "3");
    }

    void arrowsEmptyTheResultOnlyWhenTheyChangeTheText_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("stepped");
        const auto row = [](const char *name, const char *pasted, const char *arrow, const char *stepped) {
            QTest::newRow(name) << pasted << arrow << stepped;
        };
        row("5 up", "5", "upArrow", "6");
        row("5 down", "5", "downArrow", "4");
        row("46340 up stays", "46340", "upArrow", "46340");
        row("0 down stays", "0", "downArrow", "0");
    }

    void arrowsEmptyTheResultOnlyWhenTheyChangeTheText()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, arrow);
        QFETCH(QString, stepped);
        showSum("1", "2");
        pasteOver(spe_1, pasted);
        // Makes a result for the pasted operand, so that there is one to lose: 5 + 2 shows 7 and
        // 46340 + 2 shows 46342.
        click("b_plus"); // the press leaves the field, which may clamp
        const QString shown = e_ergebnis->text();
        const QString before = spe_1->text();
        QTest::mouseClick(spe_1->findChild<QWidget *>(arrow), Qt::LeftButton);
        QCOMPARE(spe_1->text(), stepped);
        // Only a real change of the text empties the result.
        QCOMPARE(e_ergebnis->text(), stepped == before ? shown : QString());
    }

    void steppingAPastedExtremeWrapsBeforeTheClamp()
    {
        // The click on the arrow steps the pasted value before any clamp: 2147483647 + 1 wraps to
        // -2147483648, which is below 0 and becomes 0. Had the clamp come first, the field would
        // have stayed at 46340. Downwards, -2147483648 - 1 wraps to 2147483647 and becomes 46340.
        pasteOver(spe_1, "2147483647");
        QTest::mouseClick(spe_1->findChild<QWidget *>("upArrow"), Qt::LeftButton);
        QCOMPARE(spe_1->text(), "0");
        pasteOver(spe_1, "-2147483648");
        QTest::mouseClick(spe_1->findChild<QWidget *>("downArrow"), Qt::LeftButton);
        QCOMPARE(spe_1->text(), "46340");
    }

    void eingabenLoeschenRewritesOnlyWhatIsNotZero()
    {
        // With both texts already "0" the button changes neither, and without a change nothing
        // empties the result.
        showSum("0", "0");
        QCOMPARE(e_ergebnis->text(), "0");
        click("b_loesch");
        QCOMPARE(e_ergebnis->text(), "0"); // neither field was rewritten

        showSum("5", "0");
        QCOMPARE(e_ergebnis->text(), "5");
        click("b_loesch");
        QCOMPARE(spe_1->text(), "0");
        QCOMPARE(spe_2->text(), "0");
        QCOMPARE(e_ergebnis->text(), "");

        pasteOver(spe_2, "$0"); // reads 0, but its text is not "0"
        click("b_plus");
        click("b_loesch");
        QCOMPARE(spe_2->text(), "0");
        // The text changed from "$0" to "0" while the value stayed 0: the text decides whether the
        // result goes.
        QCOMPARE(e_ergebnis->text(), "");
    }

    void enterActivatesNoButtonFromAFieldOrTheResult()
    {
        // With 9 and 0, most buttons would give themselves away if a key pressed them: b_mal would
        // show 0, b_loesch would empty the result, and div, mod, ggT and kgV would bring up the
        // error box.
        showSum("9", "0");
        // The casts give the list one element type; a loop over a braced list of different pointer
        // types does not compile.
        for (QWidget *field : {static_cast<QWidget *>(spe_1), static_cast<QWidget *>(spe_2),
                               static_cast<QWidget *>(e_ergebnis)}) {
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 12));
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(field, Qt::Key_Escape);
            QCOMPARE(focused(), field);
        }
        // The total over the whole loop, counted from the 0 that init() set.
        QCOMPARE(beeps, 4); // the operand fields beep; the result field does not
        QCOMPARE(spe_1->text(), "9");
        QCOMPARE(spe_2->text(), "0");
        QCOMPARE(e_ergebnis->text(), "9");
        QVERIFY(!QApplication::activeModalWidget());
    }

    void resultCanBeSelectedAndCopied()
    {
        showSum("46340", "46340");
        QTest::mouseDClick(e_ergebnis, Qt::LeftButton, {}, QPoint(10, 12));
        QCOMPARE(e_ergebnis->selectedText(), "92680");
        QTest::keyClick(e_ergebnis, Qt::Key_C, Qt::ControlModifier);
        // The clipboard still held the pasted "46340" before Ctrl+C, so this value can only come
        // from the copy.
        QCOMPARE(QGuiApplication::clipboard()->text(), "92680");
        // The field is read-only: the key must not replace the selected text.
        QTest::keyClicks(e_ergebnis, "1");
        QCOMPARE(e_ergebnis->text(), "92680");
    }

    void beendenClosesTheWindow()
    {
        showSum("1", "2");
        click("b_ende");
        QVERIFY(!window->isVisible());
    }

    // ---- the result field ----

    void outOfRangeTextIsClampedWhenTheFieldIsLeft()
    {
        // Typed over the selected "0". Leaving by Tab clamps the text, and as no button was
        // pressed the result stays empty.
        QTest::keyClicks(spe_1, "99999");
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QCOMPARE(spe_1->text(), "46340");
        QCOMPARE(e_ergebnis->text(), "");
        QCOMPARE(focused(), spe_2);
    }

    void everyOperandChangeEmptiesTheResult_data()
    {
        // Each row names an action that the test function picks by comparing the text. A name
        // without a branch there would do nothing, and the row would fail at the last check,
        // because 46344 would still stand.
        QTest::addColumn<QString>("action");
        for (const char *action : {"type a digit", "Backspace", "paste", "cut", "down arrow", "down key",
                                   "Eingaben löschen", "second field typed"})
            QTest::newRow(action) << QString::fromUtf8(action);
    }

    void everyOperandChangeEmptiesTheResult()
    {
        QFETCH(QString, action);
        showSum("99999", "4");
        QCOMPARE(e_ergebnis->text(), "46344");
        QTest::mouseClick(spe_1, Qt::LeftButton, {}, QPoint(5, 13));
        QCOMPARE(e_ergebnis->text(), "46344"); // entering a field changes nothing

        if (action == "type a digit") {
            QTest::keyClick(spe_1, Qt::Key_1);
        } else if (action == "Backspace") {
            QTest::keyClick(spe_1, Qt::Key_End);
            QTest::keyClick(spe_1, Qt::Key_Backspace);
        } else if (action == "paste") {
            QGuiApplication::clipboard()->setText("7");
            QTest::keyClick(spe_1, Qt::Key_V, Qt::ControlModifier);
        } else if (action == "cut") {
            QTest::keyClick(spe_1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(spe_1, Qt::Key_X, Qt::ControlModifier);
        } else if (action == "down arrow") {
            QTest::mouseClick(spe_1->findChild<QWidget *>("downArrow"), Qt::LeftButton);
        } else if (action == "down key") {
            QTest::keyClick(spe_1, Qt::Key_Down);
        } else if (action == "Eingaben löschen") {
            click("b_loesch");
            QCOMPARE(spe_1->text(), "0");
            QCOMPARE(spe_2->text(), "0");
        } else if (action == "second field typed") {
            // Tab leaves 46340 as it is, since it is in range, so it is the "5" typed over the
            // selected "4" that empties the result.
            QTest::keyClick(spe_1, Qt::Key_Tab);
            QTest::keyClick(spe_2, Qt::Key_5);
        }
        QCOMPARE(e_ergebnis->text(), "");
    }
};

int main(int argc, char *argv[])
{
    // The application object must exist before any widget, and is destroyed after the test object,
    // which is made later. Errors go to shell::showErrorBox, whose message box the division tests
    // wait for.
    TApplication application(argc, argv, shell::showErrorBox);
    Zahlix2Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zahlix2.moc"
