// The behaviours that both calculator windows share, run against either: the form data of every
// control, the operations and their failures, the operand fields, the result field. A test
// program gives the window's design and runs this with the tests of its own version.

#include "calculator_test.h"

#include "label.h"
#include "support/action.h"
#include "support/announcement.h"
#include "support/design_fonts.h"
#include "support/modal_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

CalculatorTest::CalculatorTest(WindowDesign design) : CalculatorFixture(std::move(design)) {}

void CalculatorTest::windowSettings()
{
    QCOMPARE(window->objectName(), design.name);
    QCOMPARE(window->windowTitle(), design.caption);
    QCOMPARE(window->outerGeometry(), design.outerGeometry);
    QCOMPARE(window->backgroundRole(), QPalette::Button);
    QVERIFY(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    QVERIFY(window->minimumSize().isNull() &&
            window->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void CalculatorTest::controls_data()
{
    QTest::addColumn<ControlDesign>("expected");
    for (const ControlDesign &control : design.controls)
        QTest::newRow(qPrintable(control.name)) << control;
}

void CalculatorTest::controls()
{
    QFETCH(ControlDesign, expected);
    QWidget *widget = control(expected.name);
    QCOMPARE(widget->metaObject()->className(), expected.kind);
    QCOMPARE(widget->geometry(), expected.geometry);
    QCOMPARE(widget->property("text").toString(), expected.caption);
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QVERIFY(!button->isDefault() && !button->autoDefault());
        QVERIFY(!button->text().contains('&'));
    }
}

void CalculatorTest::fonts_data()
{
    controls_data();
}

void CalculatorTest::fonts()
{
    SKIP_WITHOUT_DESIGN_FONTS();
    QCOMPARE(QFontInfo(window->font()).family(), "Liberation Sans");
    QCOMPARE(QFontMetrics(window->font()).height(), 16);
    QFETCH(ControlDesign, expected);
    QWidget *widget = control(expected.name);
    QCOMPARE(QFontInfo(widget->font()).family(), expected.fontFamily);
    QCOMPARE(widget->font().pixelSize(), expected.fontPixels);
    QCOMPARE(widget->font().bold(), expected.bold);
    if (auto *label = qobject_cast<QLabel *>(widget)) // the caption fits its designed width
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
}

void CalculatorTest::accessibleNamesAndRoles_data()
{
    controls_data();
}

// A screen reader announces each field by its label and each button by its caption. A field is
// named by its label alone, related to it as its label: a name of its own would be said besides
// the label (Orca's Where-am-I), or read as its text while it is empty (Orca's flat review).
void CalculatorTest::accessibleNamesAndRoles()
{
    QFETCH(ControlDesign, expected);
    QWidget *widget = control(expected.name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), expected.label.isEmpty() ? expected.caption : QString());
    const QAccessible::Role role = expected.kind == "TLabel"      ? QAccessible::StaticText
                                   : expected.kind == "TButton"   ? QAccessible::Button
                                   : expected.kind == "TSpinEdit" ? QAccessible::SpinBox
                                                                  : QAccessible::EditableText;
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->state().disabled, !widget->isEnabled());
    if (expected.kind == "TSpinEdit") { // a spin button with the field's value and limits
        QVERIFY(accessible->state().editable);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), 0);
        QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), 46340);
    }
    if (expected.kind == "TEdit") { // the result field: read, never edited
        QVERIFY(!accessible->state().editable && !accessible->editableTextInterface());
        QCOMPARE(accessible->state().readOnly, design.resultEnabled);
        QVERIFY(accessible->textInterface());
    }
    if (!expected.label.isEmpty()) {
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), control(expected.label));
        QCOMPARE(labels.first().first->text(QAccessible::Name), design.control(expected.label).caption);
    }
}

// The window is a frame to a screen reader, named by its caption.
void CalculatorTest::theWindowIsAccessibleAsAWindow()
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), design.caption);
}

void CalculatorTest::settingsOfTheFields()
{
    for (TSpinEdit *field : {spe_1, spe_2}) {
        QCOMPARE(field->minValue(), 0);
        QCOMPARE(field->maxValue(), 46340);
        QCOMPARE(field->value(), 0);
    }
    QCOMPARE(e_ergebnis->isEnabled(), design.resultEnabled);
    QCOMPARE(e_ergebnis->isReadOnly(), design.resultEnabled);
}

// The controls are created, and so stacked, in the order of the window's fields.
void CalculatorTest::controlsInTheOrderOfTheFields()
{
    QStringList names;
    for (QObject *child : window->children())
        if (child->isWidgetType())
            names << child->objectName();
    QStringList fields;
    for (const ControlDesign &control : design.controls)
        fields << control.name;
    QCOMPARE(names, fields);
}

void CalculatorTest::tabGoesThroughTheWholeOrderAndBackToTheFirstField()
{
    QCOMPARE(focused(), spe_1);
    for (const QString &name : design.tabCycle) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), name);
    }
    QCOMPARE(spe_1->selectedText(), "0");
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused()->objectName(), design.tabCycle.at(design.tabCycle.size() - 2));
}

// ---- operations ----

void CalculatorTest::operations_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("firstAfter");
    QTest::addColumn<QString>("secondAfter");
    QTest::addColumn<QString>("result");

    // Rows of operations the window does not have are left out.
    const auto row = [this](const char *name, const char *first, const char *second, const char *button,
                            const char *firstAfter, const char *secondAfter, const char *result) {
        if (design.has(button))
            QTest::newRow(name) << first << second << button << firstAfter << secondAfter << result;
    };
    row("12 ggT 18", "12", "18", "b_ggT", "12", "18", "6");
    row("18 ggT 12", "18", "12", "b_ggT", "18", "12", "6");
    row("0 ggT 9", "0", "9", "b_ggT", "0", "9", "9");
    row("4 kgV 6", "4", "6", "b_kgV", "4", "6", "12");
    row("0 kgV 9", "0", "9", "b_kgV", "0", "9", "0");
    row("46340 kgV 46339", "46340", "46339", "b_kgV", "46340", "46339", "2147349260");
    row("46340 * 46340", "46340", "46340", "b_mal", "46340", "46340", "2147395600");
    row("46340 + 46340", "46340", "46340", "b_plus", "46340", "46340", "92680");
    row("7 div 2", "7", "2", "b_div", "7", "2", "3");
    row("7 mod 2", "7", "2", "b_mod", "7", "2", "1");
    row("2 div 7", "2", "7", "b_div", "2", "7", "0");
    row("2 mod 7", "2", "7", "b_mod", "2", "7", "2");
    row("$FFFFFFFF reads -1 and is clamped", "$FFFFFFFF", "0", "b_plus", "0", "0", "0");
    row("$10 stays and reads 16", "$10", "0", "b_plus", "$10", "0", "16");
    row("leading blank stays and reads 5", " 5", "0", "b_plus", " 5", "0", "5");
    row("trailing blank stays and reads 0", "5 ", "3", "b_plus", "5 ", "3", "3");
    row("-5 in the second is clamped", "3", "-5", "b_plus", "3", "0", "3");
    row("99999 is clamped", "99999", "1", "b_plus", "46340", "1", "46341");
    row("empty stays and reads 0", "", "7", "b_plus", "", "7", "7");
    row("decimal text reads 0", "1.5", "7", "b_mal", "1.5", "7", "0");
}

void CalculatorTest::operations()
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

void CalculatorTest::divisionByZeroLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("button");
    const auto row = [this](const char *name, const char *first, const char *button) {
        if (design.has(button))
            QTest::newRow(name) << first << button;
    };
    row("9 div 0", "9", "b_div");
    row("9 mod 0", "9", "b_mod");
    row("0 div 0", "0", "b_div");
    row("9 ggT 0", "9", "b_ggT");
    row("0 ggT 0", "0", "b_ggT");
    row("9 kgV 0", "9", "b_kgV");
}

void CalculatorTest::divisionByZeroLeavesTheWindowAsItWas()
{
    QFETCH(QString, first);
    QFETCH(QString, button);
    showSum(first, "0");
    QCOMPARE(e_ergebnis->text(), first); // "+" works with a zero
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

// ---- operand fields ----

void CalculatorTest::outOfRangeTextIsClampedWhenTheFieldIsLeft()
{
    QTest::keyClicks(spe_1, "99999");
    QTest::keyClick(spe_1, Qt::Key_Tab);
    QCOMPARE(spe_1->text(), "46340");
    QCOMPARE(e_ergebnis->text(), "");
    QCOMPARE(focused(), spe_2);
}

void CalculatorTest::textsThatStandAfterLeaving()
{
    // "-5" pasted behind the "0" of the second field gives "0-5", which reads 0 and stays.
    pasteOver(spe_1, "4");
    QGuiApplication::clipboard()->setText("-5");
    QTest::mouseClick(spe_2, Qt::LeftButton, {}, QPoint(5, 13));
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

void CalculatorTest::steppingAPastedExtremeWrapsBeforeTheClamp()
{
    pasteOver(spe_1, "2147483647");
    QTest::mouseClick(spe_1->findChild<QWidget *>("upArrow"), Qt::LeftButton);
    QCOMPARE(spe_1->text(), "0");
    pasteOver(spe_1, "-2147483648");
    QTest::mouseClick(spe_1->findChild<QWidget *>("downArrow"), Qt::LeftButton);
    QCOMPARE(spe_1->text(), "46340");
}

void CalculatorTest::arrowsEmptyTheResultOnlyWhenTheyChangeTheText_data()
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

void CalculatorTest::arrowsEmptyTheResultOnlyWhenTheyChangeTheText()
{
    QFETCH(QString, pasted);
    QFETCH(QString, arrow);
    QFETCH(QString, stepped);
    showSum("1", "2");
    pasteOver(spe_1, pasted);
    click("b_plus"); // the press leaves the field, which may clamp
    const QString shown = e_ergebnis->text();
    const QString before = spe_1->text();
    QTest::mouseClick(spe_1->findChild<QWidget *>(arrow), Qt::LeftButton);
    QCOMPARE(spe_1->text(), stepped);
    // Only a real change of the text empties the result.
    QCOMPARE(e_ergebnis->text(), stepped == before ? shown : QString());
}

// ---- the result field ----

void CalculatorTest::everyOperandChangeEmptiesTheResult_data()
{
    QTest::addColumn<Action>("change");
    const auto key = [this](Qt::Key key) { return Action([=, this] { QTest::keyClick(spe_1, key); }); };
    QTest::newRow("type a digit") << key(Qt::Key_1);
    QTest::newRow("Backspace") << Action([this] {
        QTest::keyClick(spe_1, Qt::Key_End);
        QTest::keyClick(spe_1, Qt::Key_Backspace);
    });
    QTest::newRow("paste") << Action([this] {
        QGuiApplication::clipboard()->setText("7");
        QTest::keyClick(spe_1, Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("cut") << Action([this] {
        QTest::keyClick(spe_1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spe_1, Qt::Key_X, Qt::ControlModifier);
    });
    QTest::newRow("down arrow") << Action(
        [this] { QTest::mouseClick(spe_1->findChild<QWidget *>("downArrow"), Qt::LeftButton); });
    QTest::newRow("down key") << key(Qt::Key_Down);
    QTest::newRow("Eingaben löschen") << Action([this] {
        click("b_loesch");
        QCOMPARE(spe_1->text(), "0");
        QCOMPARE(spe_2->text(), "0");
    });
    QTest::newRow("second field typed") << Action([this] {
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QTest::keyClick(spe_2, Qt::Key_5);
    });
}

void CalculatorTest::everyOperandChangeEmptiesTheResult()
{
    QFETCH(Action, change);
    showSum("99999", "4");
    QCOMPARE(e_ergebnis->text(), "46344");
    QTest::mouseClick(spe_1, Qt::LeftButton, {}, QPoint(5, 13));
    QCOMPARE(e_ergebnis->text(), "46344"); // entering a field changes nothing
    change();
    QCOMPARE(e_ergebnis->text(), "");
}

void CalculatorTest::eingabenLoeschenRewritesOnlyWhatIsNotZero()
{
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
    QCOMPARE(e_ergebnis->text(), "");
}

// ---- what a screen reader hears where the focus is not ----

// A screen reader listens. What the program writes where the focus is not is announced, as the
// window's notification shows it once the steps are done: a result; both operands after
// "Eingaben löschen", in one announcement, whether they changed or not. A change where the focus
// is, which the screen reader reads there, adds nothing, nor does the clamp of a field as it is
// left, which the screen reader still reads as its focus; an emptied result withdraws the
// announcement.
void CalculatorTest::changesAwayFromTheFocusAreAnnounced_data()
{
    QTest::addColumn<QList<Action>>("steps");
    QTest::addColumn<QString>("heard");
    const auto sum = [this](const char *a, const char *b) { return Action([=, this] { showSum(a, b); }); };
    const auto type = [this](const char *typed) { // into the first field, over its whole text
        return Action([=, this] {
            QTest::mouseClick(spe_1, Qt::LeftButton, {}, QPoint(5, spe_1->height() / 2));
            QTest::keyClick(spe_1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spe_1, typed);
        });
    };
    const Action tab = [this] { QTest::keyClick(focused(), Qt::Key_Tab); };
    const Action upArrow = [this] {
        QTest::mouseClick(spe_1->findChild<QWidget *>("upArrow"), Qt::LeftButton);
    };
    const Action loeschen = [this] { click("b_loesch"); };
    const QString bothZero = "1. Operand : 0, 2. Operand : 0";
    QTest::newRow("a result") << QList{sum("12", "30")} << "42";
    QTest::newRow("Eingaben löschen after a result") << QList{sum("12", "30"), loeschen} << bothZero;
    QTest::newRow("Eingaben löschen with both at 0") << QList{sum("0", "0"), loeschen} << bothZero;
    QTest::newRow("Eingaben löschen, then a result") << QList{loeschen, sum("1", "2")} << "3";
    QTest::newRow("an operand typed after a result") << QList{sum("12", "30"), type("5")} << "(hidden)";
    QTest::newRow("a focused operand stepped") << QList{sum("12", "30"), upArrow} << "(hidden)";
    QTest::newRow("an operand clamped as it is left, which is read there")
        << QList{sum("12", "30"), type("99999"), tab} << "(hidden)";
    QTest::newRow("Eingaben löschen after a clamp") << QList{type("99999"), tab, loeschen} << bothZero;
    QTest::newRow("nothing yet") << QList{type("5"), tab} << "(none)";
}

void CalculatorTest::changesAwayFromTheFocusAreAnnounced()
{
    QFETCH(QList<Action>, steps);
    QFETCH(QString, heard);
    const AccessibilitySwitchedOn screenReader;
    for (const Action &step : steps)
        step();
    QCOMPARE(announced(window.get()), heard);
}

void CalculatorTest::enterActivatesNoButtonFromAFieldOrTheResult()
{
    showSum("9", "0");
    QList<QWidget *> fields{spe_1, spe_2};
    if (design.resultEnabled)
        fields << e_ergebnis;
    for (QWidget *field : fields) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 12));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(focused(), field);
    }
    QCOMPARE(beeps(), 4); // the operand fields beep; the result field does not
    QCOMPARE(spe_1->text(), "9");
    QCOMPARE(spe_2->text(), "0");
    QCOMPARE(e_ergebnis->text(), "9");
    QVERIFY(!QApplication::activeModalWidget());
}

void CalculatorTest::beendenClosesTheWindow()
{
    showSum("1", "2");
    click("b_ende");
    QVERIFY(!window->isVisible());
}
