// The behaviours that both calculator windows share, run against either: the form data of every
// control, each operation's handler and its failure, the result field, what a screen reader
// hears. What the window only passes on is core's arithmetic and the fields' own behaviour, each
// tested at its own layer; here one row shows that the window uses it. A test program gives the
// window's design and runs this with the tests of its own version.

#include "calculator_test.h"

#include "label.h"
#include "support/action.h"
#include "support/announcement.h"
#include "support/design_fonts.h"
#include "support/focus_change.h"
#include "support/modal_box.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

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
// named by its label's text, as Qt names a field after its buddy, and related to the label.
void CalculatorTest::accessibleNamesAndRoles()
{
    QFETCH(ControlDesign, expected);
    QWidget *widget = control(expected.name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name),
             expected.label.isEmpty() ? expected.caption : design.control(expected.label).caption);
    static const QHash<QString, QAccessible::Role> roles{{"TLabel", QAccessible::StaticText},
                                                         {"TButton", QAccessible::Button},
                                                         {"TSpinEdit", QAccessible::SpinBox},
                                                         {"TEdit", QAccessible::EditableText}};
    if (!roles.contains(expected.kind))
        QFAIL(
            qPrintable(QString("%1 is a %2, whose role to a screen reader this test does not know: add it to "
                               "the roles in tests/calculators/calculator_test.cpp")
                           .arg(expected.name, expected.kind)));
    QCOMPARE(accessible->role(), roles.value(expected.kind));
    QCOMPARE(accessible->state().disabled, !widget->isEnabled());
    if (expected.kind == "TSpinEdit") { // a spin button with the field's value and limits
        QVERIFY(accessible->state().editable);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), expected.caption.toInt());
        QCOMPARE(accessible->valueInterface()->minimumValue().toInt(), expected.minValue);
        QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), expected.maxValue);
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
        const ControlDesign &expected = design.control(field->objectName());
        QCOMPARE(field->minValue(), expected.minValue);
        QCOMPARE(field->maxValue(), expected.maxValue);
        QCOMPARE(field->value(), expected.caption.toInt());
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

// The window's design leaves room for the ring that shows the focus: Tab onto each control in
// turn draws a band at least 2 pixels thick all around it, every pixel of which changes by 3:1 or
// more from when the focus was on the control before.
void CalculatorTest::everyControlShowsTheFocusAroundIt()
{
    showSum("1", "2"); // a result to select in the result field
    spe_1->setFocus(Qt::TabFocusReason);
    const int least = int(2 * window->devicePixelRatio());
    QImage before = shown::picture(window.get());
    for (const QString &name : design.tabCycle) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), name);
        const QImage now = shown::picture(window.get());
        const shown::FocusChange change = shown::focusChange(before, now, focused());
        QVERIFY2(change.thinnest >= least,
                 qPrintable(
                     QStringLiteral("%1: %2 pixels change by 3:1 across its edge at (%3, %4), %5 before, %6 "
                                    "focused; %7 are needed")
                         .arg(name)
                         .arg(change.thinnest)
                         .arg(change.thinnestAt.x())
                         .arg(change.thinnestAt.y())
                         .arg(change.before, change.after)
                         .arg(least)));
        before = now;
    }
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
    // One row for each operation's handler, with operands whose result no other operation gives,
    // nor the operands swapped or one of them taken twice: the arithmetic itself is core's.
    row("46340 + 46339", "46340", "46339", "b_plus", "46340", "46339", "92679");
    row("12 * 18", "12", "18", "b_mal", "12", "18", "216");
    row("11 div 4", "11", "4", "b_div", "11", "4", "2");
    row("11 mod 4", "11", "4", "b_mod", "11", "4", "3");
    row("12 ggT 18", "12", "18", "b_ggT", "12", "18", "6");
    row("4 kgV 6", "4", "6", "b_kgV", "4", "6", "12");
    // The operands are the values the fields read (the field's tests read every kind of text):
    // a text that reads otherwise than it shows, and the clamp of the field that the press on
    // the button leaves, which comes before the click.
    row("$10 stays and reads 16", "$10", "0", "b_plus", "$10", "0", "16");
    row("-5 in the second is clamped by the press", "3", "-5", "b_plus", "3", "0", "3");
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
    // One row for each handler that divides; which operands fail is core's.
    row("9 div 0", "9", "b_div");
    row("9 mod 0", "9", "b_mod");
    row("9 ggT 0", "9", "b_ggT");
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

// The manual pages and the metainfo, as the build makes them from the form data, name the
// operations that report a division by zero when the second operand is 0: those of the window
// that do.
void CalculatorTest::theTextsForUsersNameTheOperationsThatReportADivisionByZero_data()
{
    QTest::addColumn<QString>("file");     // in the build folder
    QTest::addColumn<QString>("sentence"); // its first group: where the operations are named
    QTest::addColumn<QString>("caption");  // its first group: a caption among them

    // The window F_Zahlix2 is the program Zahlix2's.
    const QString program = design.name.sliced(2);
    const QString metainfo = "data/" + program + "/de.zahlix." + program.toLower() + ".metainfo.xml";
    QTest::newRow("manual page") << "data/man/" + program + ".1"
                                 << R"(\n([^\n]*) with a second operand of 0 report)"
                                 << R"(\\\(lq(.*?)\\\(rq)";
    QTest::newRow("German manual page") << "data/man/de/" + program + ".1"
                                        << R"(\n([^\n]*) mit dem 2\. Operanden 0 melden)"
                                        << "„(.*?)“";
    QTest::newRow("metainfo") << metainfo
                              << R"(With a second operand of\s+0, (.*?) report a division by zero)"
                              << "“(.*?)”";
    QTest::newRow("German metainfo") << metainfo
                                     << R"(Mit dem\s+2\. Operanden 0 melden (.*?) eine Division durch 0)"
                                     << "„(.*?)“";
}

void CalculatorTest::theTextsForUsersNameTheOperationsThatReportADivisionByZero()
{
    QFETCH(QString, file);
    QFETCH(QString, sentence);
    QFETCH(QString, caption);
    QStringList reporting;
    for (const ControlDesign &control : design.controls) {
        if (control.kind != u"TButton" || control.name == u"b_loesch" || control.name == u"b_ende")
            continue;
        showSum("9", "0");
        const auto box = pressOkOnNextBox();
        click(control.name);
        if (box->seen)
            reporting << control.caption;
        forgetAwaitedBoxes();
    }
    QFile text(ZAHLIX_BINARY_DIR "/" + file);
    QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(text.fileName() + ": " + text.errorString()));
    const QRegularExpressionMatch found =
        QRegularExpression(sentence).match(QString::fromUtf8(text.readAll()));
    QVERIFY2(found.hasMatch(), qPrintable(file + " has no sentence that matches " + sentence));
    QStringList named;
    for (const QRegularExpressionMatch &match : QRegularExpression(caption).globalMatch(found.captured(1)))
        named << match.captured(1);
    QCOMPARE(named, reporting);
}

// ---- the result field ----

void CalculatorTest::everyOperandChangeEmptiesTheResult_data()
{
    QTest::addColumn<Action>("change");
    // Which edits change a field's text, and so fire its OnChange, is the field's: here each
    // field's handler, and the two fields' changes by "Eingaben löschen".
    QTest::newRow("first field typed") << Action([this] { QTest::keyClick(spe_1, Qt::Key_1); });
    QTest::newRow("second field typed") << Action([this] {
        QTest::keyClick(spe_1, Qt::Key_Tab);
        QTest::keyClick(spe_2, Qt::Key_5);
    });
    QTest::newRow("Eingaben löschen") << Action([this] {
        click("b_loesch");
        QCOMPARE(spe_1->text(), "0");
        QCOMPARE(spe_2->text(), "0");
    });
}

void CalculatorTest::everyOperandChangeEmptiesTheResult()
{
    QFETCH(Action, change);
    showSum("99999", "4"); // the first operand clamped to the top of its range
    const QString sum = QString::number(spe_1->maxValue() + 4);
    QCOMPARE(e_ergebnis->text(), sum);
    QTest::mouseClick(spe_1, Qt::LeftButton, {}, QPoint(5, 13));
    QCOMPARE(e_ergebnis->text(), sum); // entering a field changes nothing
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
