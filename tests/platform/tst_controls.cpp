// The platform's controls on a form built from form data, driven with real Qt input: keys, mouse
// presses and releases, the clipboard and the arrow buttons' timers.

#include "application.h"
#include "controls_form.h"
#include "error_box.h"
#include "framed_style.h"
#include "support/beeps.h"
#include "support/context_menu.h"
#include "support/design_fonts.h"
#include "support/field_values.h"
#include "support/focus_change.h"
#include "support/modal_box.h"
#include "support/outline.h"
#include "support/paste.h"
#include "support/shown_colours.h"
#include "support/test_main.h"
#include "support/theme_palettes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

namespace {

QWidget *arrow(TSpinEdit *field, const char *name)
{
    return field->findChild<QWidget *>(QLatin1String(name));
}

QWidget *upArrow(TSpinEdit *field)
{
    return arrow(field, "upArrow");
}

QWidget *downArrow(TSpinEdit *field)
{
    return arrow(field, "downArrow");
}

// Watches the repeat timer of an arrow: the time of each of its ticks, in milliseconds after the
// watch began, stamped as the timer fires and before the arrow does anything with the tick.
// Counting ticks shows what a held arrow did not do in so many ticks, however late they come.
class RepeatTicks : public QObject {
public:
    explicit RepeatTicks(QWidget *arrow) : timer_(arrow->findChild<QTimer *>(QStringLiteral("repeat")))
    {
        if (timer_)
            timer_->installEventFilter(this);
        clock_.start();
    }

    QTimer *timer() const { return timer_; }

    qsizetype count() const { return at.size(); }

    QList<double> at;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            at << clock_.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QPointer<QTimer> timer_;
    QElapsedTimer clock_;
};

// What a clipboard without a text can hold.
// The application's style and palette as they are at its construction, put back as it goes: a
// test that gives the desktop another look leaves none of it to the next.
class DesktopLook {
public:
    DesktopLook() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {}

    DesktopLook(const DesktopLook &) = delete;
    DesktopLook &operator=(const DesktopLook &) = delete;

    ~DesktopLook()
    {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
    }

private:
    QString style_;
    QPalette palette_;
};

enum class NoText { Image, Nothing, EmptyText };

} // namespace

Q_DECLARE_METATYPE(NoText)

class ControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsForm> form;

    // Shows a new form and waits for its first activation.
    void showForm()
    {
        form = std::make_unique<ControlsForm>();
        form->show();
        form->activateWindow(); // as a window manager does with a new window
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:

    void init()
    {
        countBeeps();
        QGuiApplication::clipboard()->clear();
        showForm();
    }

    // A failed check ends a test anywhere: with a box awaited, a mouse button held down, the form
    // in any state. None of it may reach the next test.
    void cleanup()
    {
        forgetAwaitedBoxes();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // Released on an arrow, which takes any release, away from it.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(upArrow(form->spe_1), button, {}, QPoint(-10, -10));
        // Hidden first, while the whole form still exists: what its deactivation sets off
        // reaches a form, not one half destroyed.
        form->hide();
        form.reset();
    }

    // ---- form data ----

    void controlsComeFromTheFormData()
    {
        ControlsForm fresh; // not shown: what construction alone does
        QVERIFY(fresh.calls.isEmpty());
        QCOMPARE(fresh.outerGeometry(), QRect(198, 100, 320, 220));
        QCOMPARE(fresh.size(), QSize(320 - 8, 220 - 27));
        QCOMPARE(fresh.spe_1->objectName(), "spe_1");
        QCOMPARE(fresh.spe_1->geometry(), QRect(16, 16, 73, 26));
        QCOMPARE(fresh.b_eins->geometry(), QRect(16, 56, 73, 33));
        QCOMPARE(fresh.e_aus->geometry(), QRect(152, 104, 121, 24));
        QCOMPARE(fresh.spe_1->text(), "0");
        QCOMPARE(fresh.spe_1->minValue(), 0);
        QCOMPARE(fresh.spe_1->maxValue(), 46340);
        QVERIFY(fresh.e_lesen->isReadOnly());
        QVERIFY(!fresh.e_aus->isEnabled());
        QCOMPARE(fresh.l_text->text(), "Ergebnis :  ");
        QCOMPARE(fresh.l_text->textFormat(), Qt::PlainText);
        QVERIFY(!fresh.b_eins->isDefault());
        QVERIFY(!fresh.b_eins->autoDefault());
    }

    // On every screen scale (the _scaled run): sizes are in design pixels.
    void fontsKeepTheirDesignedSize()
    {
        SKIP_WITHOUT_DESIGN_FONTS();
        // The window font, which every control without a font of its own takes.
        const QFont windowFont = form->spe_1->font();
        QCOMPARE(QFontInfo(windowFont).family(), "Liberation Sans");
        QCOMPARE(QFontMetrics(windowFont).height(), 16);
        QCOMPARE(form->b_zwei->font(), windowFont);
        // A button's own font: Arial, character height 16, bold.
        const QFont buttonFont = form->b_eins->font();
        QCOMPARE(QFontInfo(buttonFont).family(), "Liberation Sans");
        QCOMPARE(buttonFont.pixelSize(), 16);
        QVERIFY(buttonFont.bold());
        QCOMPARE(QFontInfo(designFont("Goudy Old Style ATT", -21, true)).family(), "Liberation Serif");
        // The labels' designed widths hold their captions.
        QVERIFY(QFontMetrics(windowFont).horizontalAdvance(form->l_text->text()) <= form->l_text->width());
    }

    void tabOrderComesFromTheFormDataAndWraps()
    {
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        const QList<QWidget *> expected{form->spe_2, form->b_eins, form->e_lesen, form->b_zwei, form->spe_1};
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), *it);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->b_zwei);
    }

    // A form that would not fit the screen's available area at its designed place is moved
    // onto it, just so far, and never resized; one that fits stays where it was designed.
    void aFormThatDoesNotFitIsMovedOntoTheScreen()
    {
        const QRect area = form->screen()->availableGeometry();
        const QSize size(320, 220);
        const QSize larger = area.size() + QSize(100, 100);

        struct Case {
            const char *name;
            QRect designed;
            QPoint shownAt;
        };

        const Case cases[] = {
            {"fits", {{198, 100}, size}, {198, 100}},
            {"over the right edge", {{area.right() - 100, 100}, size}, {area.right() + 1 - 320, 100}},
            {"over the bottom edge", {{198, area.bottom() - 50}, size}, {198, area.bottom() + 1 - 220}},
            {"over the top left corner", {area.topLeft() - QPoint(30, 20), size}, area.topLeft()},
            {"larger than the screen: top left in view", {{198, 100}, larger}, area.topLeft()},
        };
        for (const Case &c : cases) {
            ControlsForm shown;
            shown.setOuterGeometry(c.designed);
            shown.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shown));
            QVERIFY2(shown.outerGeometry() == QRect(c.shownAt, c.designed.size()), c.name);
        }
    }

    // ---- focus ----

    void firstActivationSelectsTheFirstField()
    {
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->selectedText(), "0");
        QTest::keyClick(form->spe_1, Qt::Key_7);
        QCOMPARE(form->spe_1->text(), "7");
    }

    void laterActivationsReturnTheFocusWhereItWas()
    {
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QTest::keyClicks(form->spe_2, "99999");
        form->spe_2->setSelection(1, 2);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(form->spe_2->text(), "99999"); // another window taking the focus is not leaving

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->spe_2);
        QCOMPARE(form->spe_2->selectedText(), "99"); // the selection is as it was
        QCOMPARE(form->spe_2->text(), "99999");
    }

    void fieldSelectsAllWhenFocusedOtherThanByAClickIntoItsText()
    {
        QTest::keyClicks(form->spe_1, "123");
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QCOMPARE(form->spe_2->selectedText(), "0"); // by Tab
        QTest::keyClick(form->spe_2, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->spe_1->selectedText(), "123"); // by Shift+Tab

        QTest::mouseClick(form->spe_2, Qt::LeftButton, {}, QPoint(5, 13));
        QCOMPARE(QApplication::focusWidget(), form->spe_2);
        QVERIFY(!form->spe_2->hasSelectedText()); // a click into the text places the caret

        QTest::mousePress(upArrow(form->spe_1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->selectedText(), "123"); // by a press on an arrow, before any step
        QTest::mouseRelease(upArrow(form->spe_1), Qt::LeftButton);
        QCOMPARE(form->spe_1->text(), "124");
    }

    // A press with another button is not a left-button press into the text: if it brings the
    // focus, the whole text is selected, so that the context menu can cut and copy it and typing
    // replaces it. In a field that has the focus it leaves the selection as it is.
    void otherButtonsPressedIntoAFieldSelectItsWholeText_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }

    void otherButtonsPressedIntoAFieldSelectItsWholeText()
    {
        QFETCH(int, pressed);
        const auto button = Qt::MouseButton(pressed);
        QGuiApplication::clipboard()->clear(QClipboard::Selection); // the middle button pastes nothing
        QTest::keyClicks(form->spe_1, "123");
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QTest::mousePress(form->spe_1, button, {}, QPoint(5, 13));
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->selectedText(), "123");
        QTest::mouseRelease(form->spe_1, button, {}, QPoint(5, 13));
        if (button == Qt::RightButton) {
            QMenu *menu = openContextMenu(form->spe_1);
            QVERIFY(menu);
            QVERIFY(menuAction(menu, "Cu&t")->isEnabled());
            QVERIFY(menuAction(menu, "&Copy")->isEnabled());
            menu->close();
            QTRY_COMPARE(QApplication::focusWidget(), form->spe_1);
            form->spe_1->setSelection(1, 1);
            QTest::mouseClick(form->spe_1, button, {}, QPoint(5, 13));
            QCOMPARE(form->spe_1->selectedText(), "2"); // the field had the focus
            form->spe_1->selectAll();
        }
        QTest::keyClick(form->spe_1, Qt::Key_7);
        QCOMPARE(form->spe_1->text(), "7");
        QCOMPARE(form->spe_2->text(), "0");
    }

    // Qt delivers the second press of a quick pair as a double click, even when the focus went
    // elsewhere between the two. That press takes the focus too, and selects the word under the
    // pointer as in any line edit.
    void secondPressOfADoubleClickTakesTheFocus()
    {
        QTest::keyClicks(form->spe_1, "123");
        QTest::mouseClick(form->spe_1, Qt::LeftButton, {}, QPoint(5, 13));
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->spe_2);
        QTest::mouseDClick(form->spe_1, Qt::LeftButton, {}, QPoint(5, 13));
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->selectedText(), "123");
        QTest::mouseRelease(form->spe_1, Qt::LeftButton, {}, QPoint(5, 13));
        QTest::keyClick(form->spe_1, Qt::Key_7);
        QCOMPARE(form->spe_1->text(), "7");
        QCOMPARE(form->spe_2->text(), "0");
    }

    // Tab, Shift+Tab and a shortcut select a field's whole text, in the read-only field too; an
    // empty read-only field has nothing to select, and its line edit reports no selection and no
    // caret move (which Qt passes on to a screen reader before the focus, see
    // TCustomEdit::focusInEvent), offscreen as on the X server.
    void focusByKeySelectsNothingInAnEmptyReadOnlyField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("way");
        for (const char *way : {"Tab", "Shift+Tab", "shortcut"}) {
            QTest::addRow("empty, %s", way) << "" << way;
            QTest::addRow("with a text, %s", way) << "42" << way;
        }
    }

    void focusByKeySelectsNothingInAnEmptyReadOnlyField()
    {
        QFETCH(QString, text);
        QFETCH(QString, way);
        TEdit *field = form->e_lesen;
        field->assignText(text);
        QWidget *before = way == "Shift+Tab" ? form->b_zwei : form->b_eins; // next to it in the tab order
        before->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), before);
        QSignalSpy selections(field, &QLineEdit::selectionChanged);
        QSignalSpy carets(field, &QLineEdit::cursorPositionChanged);
        if (way == "Tab")
            QTest::keyClick(before, Qt::Key_Tab);
        else if (way == "Shift+Tab")
            QTest::keyClick(before, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            field->setFocus(Qt::ShortcutFocusReason); // as a label's mnemonic gives it its buddy
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), text);
        if (text.isEmpty()) {
            QVERIFY2(selections.isEmpty() && carets.isEmpty(),
                     qPrintable(QStringLiteral("the empty read-only field reported %1 selection and %2 caret "
                                               "change(s) as %3 focused it: a screen reader takes them "
                                               "for the focus move")
                                    .arg(selections.count())
                                    .arg(carets.count())
                                    .arg(way)));
            QCOMPARE(field->cursorPosition(), 0);
        }
    }

    // ---- reading and setting the value ----

    void valueReadsTheTextWithoutChangingIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        for (const fieldValues::Reading &reading : fieldValues::readings)
            QTest::newRow(reading.name) << QString(reading.text) << reading.value.value_or(7);
    }

    void valueReadsTheTextWithoutChangingIt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        form->spe_1->setMinValue(7);
        pasteOver(form->spe_1, text);
        QCOMPARE(form->spe_1->text(), text);
        QCOMPARE(form->spe_1->value(), value);
        QCOMPARE(form->spe_1->text(), text);
    }

    void settingTheValueClamps_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        for (const fieldValues::Clamp &clamp : fieldValues::clamps)
            QTest::newRow(clamp.name)
                << clamp.minValue << clamp.maxValue << clamp.value << QString(clamp.text);
    }

    void settingTheValueClamps()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(int, value);
        QFETCH(QString, text);
        form->spe_1->setMinValue(minValue);
        form->spe_1->setMaxValue(maxValue);
        form->spe_1->setValue(value);
        QCOMPARE(form->spe_1->text(), text);
    }

    // ---- change events ----

    void everyRealChangeOfTheTextFiresOnChange()
    {
        QTest::keyClicks(form->spe_1, "12");
        QCOMPARE(form->calls, QStringList({"spe_1 change", "spe_1 change"}));
        form->clearCalls();

        QTest::keyClick(form->spe_1, Qt::Key_Backspace);
        form->spe_1->setValue(30);
        pasteOver(form->spe_1, "$10");
        QTest::keyClick(form->spe_1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->spe_1, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "$10");
        QCOMPARE(form->spe_1->text(), "");
        QCOMPARE(form->calls, QStringList(4, "spe_1 change")); // Backspace, setValue, paste, cut
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void anIdenticalTextChangesNothing()
    {
        QTest::keyClicks(form->spe_1, "4711");
        form->spe_1->setSelection(1, 2);
        form->clearCalls();

        form->spe_1->setValue(4711);
        QVERIFY(form->calls.isEmpty());
        QCOMPARE(form->spe_1->selectedText(), "71"); // selection, cursor and undo are untouched
        QVERIFY(form->spe_1->isUndoAvailable());

        form->spe_1->selectAll();
        QTest::keyClicks(form->spe_1, "4711"); // typed over itself, the text ends as it was, but
        QCOMPARE(form->calls, QStringList(4, "spe_1 change")); // every keystroke changed it on the way
        form->clearCalls();
        form->spe_1->setSelection(0, 1);
        QTest::keyClick(form->spe_1, Qt::Key_4); // "4" over "4": no real change
        QVERIFY(form->calls.isEmpty());

        form->e_lesen->assignText("x");
        form->clearCalls();
        form->e_lesen->selectAll();
        form->e_lesen->assignText("x");
        QVERIFY(form->calls.isEmpty());
        QCOMPARE(form->e_lesen->selectedText(), "x");
    }

    // ---- leaving the field ----

    void leavingClampsWhatIsOutOfRange_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<bool>("changed");
        QTest::newRow("above") << "99999"
                               << "46340" << true;
        QTest::newRow("negative") << "-5"
                                  << "0" << true;
        QTest::newRow("hex all ones") << "$FFFFFFFF"
                                      << "0" << true;
        QTest::newRow("in range stays") << "123"
                                        << "123" << false;
        QTest::newRow("hex in range stays") << "$10"
                                            << "$10" << false;
        QTest::newRow("leading blank stays") << " 5"
                                             << " 5" << false;
        QTest::newRow("not convertible stays") << "5 "
                                               << "5 " << false;
        QTest::newRow("minus inside stays") << "0-5"
                                            << "0-5" << false;
        QTest::newRow("emptied stays") << ""
                                       << "" << false;
    }

    void leavingClampsWhatIsOutOfRange()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, afterLeaving);
        QFETCH(bool, changed);
        pasteOver(form->spe_1, pasted);
        form->clearCalls();
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QCOMPARE(form->spe_1->text(), afterLeaving);
        QCOMPARE(form->calls, changed ? QStringList{"spe_1 change"} : QStringList{});
    }

    void pressingAButtonLeavesTheFieldBeforeTheClick()
    {
        pasteOver(form->spe_1, "-5");
        form->clearCalls();
        QTest::mousePress(form->b_eins, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->b_eins);
        QCOMPARE(form->spe_1->text(), "0");
        QCOMPARE(form->calls, QStringList{"spe_1 change"});
        QTest::mouseRelease(form->b_eins, Qt::LeftButton);
        QCOMPARE(form->calls, QStringList({"spe_1 change", "b_eins click"}));
    }

    void anErrorBoxTakingTheFocusIsNotLeaving()
    {
        form->failingText = "999999";
        const auto box = pressOkOnNextBox();
        QTest::keyClicks(form->spe_1, "999999");
        QVERIFY(box->seen);
        QCOMPARE(box->text, "Zu viele Ziffern.");
        QTRY_COMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->text(), "999999");
    }

    // The context menu, once open, takes the keys: the field loses the focus to it for a while
    // and has it back when the menu closes. That is not leaving the field.
    void theContextMenuIsNotLeaving()
    {
        QTest::keyClicks(form->spe_1, "99999");
        form->clearCalls();
        QMenu *menu = openContextMenu(form->spe_1); // the active popup, or none
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->text(), "99999");
        QVERIFY(form->calls.isEmpty());
    }

    // ---- stepping ----

    void arrowStepsOnReleaseOverIt()
    {
        QWidget *up = upArrow(form->spe_1);
        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(form->spe_1->text(), "0"); // not on the press
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(form->spe_1->text(), "1");

        QTest::mouseClick(downArrow(form->spe_1), Qt::LeftButton);
        QCOMPARE(form->spe_1->text(), "0");

        // Released away from the arrow: no step.
        QTest::mousePress(up, Qt::LeftButton);
        QTest::mouseMove(up, QPoint(-10, -10));
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-10, -10));
        QCOMPARE(form->spe_1->text(), "0");
    }

    void otherMouseButtonsDoNothingOnAnArrow()
    {
        QTest::keyClick(form->spe_1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->spe_2);
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(upArrow(form->spe_1), button);
            QCOMPARE(QApplication::focusWidget(), form->spe_2);
            QCOMPARE(form->spe_1->text(), "0");
        }
    }

    // Timers fire late under load, but never more than a little early: Qt's coarse timers by up
    // to 5 %, and a millisecond more for the clocks. The arrow starts its timer anew at each tick,
    // so each tick comes at least the interval after the one before, however late that one was.
    // The ticks are stamped as the timer fires, before the step's work, and checked from below:
    // the first from the press, the repeats on average. From above, one of them must have come on
    // time, with a margin that load does not reach. A first delay of 300 ms, a repeat every
    // 150 ms or every 85 ms fails.
    void heldArrowStepsAfter400MsThenEvery100Ms()
    {
        QWidget *up = upArrow(form->spe_1);
        RepeatTicks ticks(up); // its clock starts before the press
        QVERIFY(ticks.timer());
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 11, 10000);
        const QList<double> at = ticks.at;
        QCOMPARE(form->spe_1->value(), at.size()); // every tick stepped
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(form->spe_1->value(), at.size() + 1); // the release over it adds one more step

        QVERIFY2(at.first() >= 379 && at.first() < 1000,
                 qPrintable(QStringLiteral("first step after %1 ms").arg(at.first())));
        const qsizetype repeats = at.size() - 1;
        const double average = (at.last() - at.first()) / double(repeats);
        QVERIFY2(average >= 94,
                 qPrintable(QStringLiteral("%1 repeats every %2 ms on average").arg(repeats).arg(average)));
        double quickest = at.at(1) - at.at(0);
        for (qsizetype i = 2; i < at.size(); ++i)
            quickest = std::min(quickest, at.at(i) - at.at(i - 1));
        QVERIFY2(quickest < 140,
                 qPrintable(QStringLiteral("%1 repeats every %2 ms at best").arg(repeats).arg(quickest)));
    }

    // Off the arrow the timer goes on ticking without a step; back on it, every tick steps again.
    void heldArrowRepeatsWhileThePointerStaysOnIt()
    {
        QWidget *up = upArrow(form->spe_1);
        RepeatTicks ticks(up);
        QVERIFY(ticks.timer());
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
        QCOMPARE(form->spe_1->value(), ticks.count());

        QTest::mouseMove(up, QPoint(-10, -10)); // off the arrow: the repeating pauses
        const int paused = form->spe_1->value();
        const qsizetype off = ticks.count();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= off + 3, 5000);
        QCOMPARE(form->spe_1->value(), paused);

        QTest::mouseMove(up, QPoint(2, 2)); // back on it: it goes on at the next tick
        const qsizetype back = ticks.count();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= back + 2, 5000);
        QCOMPARE(form->spe_1->value(), paused + (ticks.count() - back));
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(2, 2));
        const int released = form->spe_1->value();
        QCOMPARE(released, paused + (ticks.count() - back) + 1); // the release over it steps once more
        QVERIFY2(!ticks.timer()->isActive(), "the release left the arrow ticking");
    }

    void losingTheFocusEndsAHeldArrow()
    {
        QWidget *up = upArrow(form->spe_1);
        RepeatTicks ticks(up);
        QVERIFY(ticks.timer());
        QTest::mousePress(up, Qt::LeftButton);
        QVERIFY(ticks.timer()->isActive());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // A loaded machine may have ticked before the focus went; no tick comes after it.
        QVERIFY2(!ticks.timer()->isActive(), "the arrow goes on ticking without the focus");
        QCOMPARE(form->spe_1->value(), ticks.count());
        const int left = form->spe_1->value();
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(form->spe_1->value(), left); // the hold was over: the release does not step
    }

    // Qt delivers the second press of a quick pair as a double click; on an arrow it is a press
    // like the first, and its release steps again.
    void bothClicksOfADoubleClickOnAnArrowStep()
    {
        for (const auto &[arrow, twice] :
             {std::pair(upArrow(form->spe_1), "2"), {downArrow(form->spe_1), "0"}}) {
            QTest::mouseClick(arrow, Qt::LeftButton);
            QTest::mouseDClick(arrow, Qt::LeftButton); // the second press, held
            QTest::mouseRelease(arrow, Qt::LeftButton);
            QCOMPARE(form->spe_1->text(), twice);
        }
    }

    void steppingWrapsAroundBeforeTheClamp_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("stepped");
        QTest::addColumn<bool>("changed");
        QTest::newRow("largest up wraps to smallest, clamps to 0") << "2147483647" << true << "0" << true;
        QTest::newRow("smallest down wraps to largest, clamps to max")
            << "-2147483648" << false << "46340" << true;
        QTest::newRow("up at the maximum") << "46340" << true << "46340" << false;
        QTest::newRow("down at the minimum") << "0" << false << "0" << false;
        QTest::newRow("up above the range") << "99999" << true << "46340" << true;
        QTest::newRow("unconvertible reads as 0") << "abc" << true << "1" << true;
        QTest::newRow("hex") << "$10" << false << "15" << true;
    }

    void steppingWrapsAroundBeforeTheClamp()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, up);
        QFETCH(QString, stepped);
        QFETCH(bool, changed);
        for (const bool byKey : {false, true}) {
            pasteOver(form->spe_1, pasted);
            form->clearCalls();
            if (byKey)
                QTest::keyClick(form->spe_1, up ? Qt::Key_Up : Qt::Key_Down);
            else
                QTest::mouseClick(up ? upArrow(form->spe_1) : downArrow(form->spe_1), Qt::LeftButton);
            QCOMPARE(form->spe_1->text(), stepped);
            QCOMPARE(form->calls, changed ? QStringList{"spe_1 change"} : QStringList{});
        }
    }

    void arrowKeysStepWithShiftOrCtrlAndOnRepeat()
    {
        QTest::keyClick(form->spe_1, Qt::Key_Up);
        QTest::keyClick(form->spe_1, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(form->spe_1, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(form->spe_1->text(), "3");
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form->spe_1, &repeated);
        QApplication::sendEvent(form->spe_1, &repeated);
        QCOMPARE(form->spe_1->text(), "1");
        QCOMPARE(beeps(), 0);
    }

    void theWheelDoesNothing()
    {
        QWheelEvent wheel(QPointF(10, 10), form->spe_1->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->spe_1, &wheel);
        QCOMPARE(form->spe_1->text(), "0");
        QVERIFY(form->calls.isEmpty());
    }

    // ---- typing ----

    void typingIsFiltered_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("committed"); // by an input method, one commit a character
        const Qt::KeyboardModifiers none;
        QTest::newRow("digits") << "C"
                                << "0123456789" << none << "0123456789" << 0 << false;
        QTest::newRow("signs") << "C"
                               << "+-" << none << "+-" << 0 << false;
        QTest::newRow("C decimal point") << "C"
                                         << "1.5" << none << "1.5" << 0 << false;
        QTest::newRow("C refuses a comma") << "C"
                                           << "1,5" << none << "15" << 1 << false;
        QTest::newRow("German decimal comma") << "de_DE"
                                              << "1,5" << none << "1,5" << 0 << false;
        QTest::newRow("German refuses a point") << "de_DE"
                                                << "1.5" << none << "15" << 1 << false;
        QTest::newRow("letters") << "C"
                                 << "1a2X" << none << "12" << 2 << false;
        QTest::newRow("hex prefix cannot be typed") << "C"
                                                    << "$1" << none << "1" << 1 << false;
        QTest::newRow("blank") << "C"
                               << "1 2" << none << "12" << 1 << false;
        QTest::newRow("non-ASCII digit")
            << "C" << QString::fromUtf8("1\xd9\xa5") << none << "1" << 1 << false;
        // Invisible, but no control characters: a field that took them would look like "12"
        // and read 0.
        QTest::newRow("soft hyphen") << "C" << QString::fromUtf8("12\u00ad") << none << "12" << 1 << false;
        QTest::newRow("zero-width and direction marks")
            << "C" << QString::fromUtf8("1\u200b2\u200c3\u200e4\u2060") << none << "1234" << 4 << false;
        // Alt with a key is a menu key, Super's keys are the desktop's: neither types.
        QTest::newRow("Alt with a digit")
            << "C"
            << "5" << Qt::KeyboardModifiers(Qt::AltModifier) << "0" << 1 << false;
        QTest::newRow("Alt with a letter")
            << "C"
            << "a" << Qt::KeyboardModifiers(Qt::AltModifier) << "0" << 1 << false;
        QTest::newRow("Ctrl+Alt with a digit")
            << "C"
            << "5" << (Qt::ControlModifier | Qt::AltModifier) << "0" << 1 << false;
        QTest::newRow("Alt+Shift with a sign")
            << "C"
            << "+" << (Qt::AltModifier | Qt::ShiftModifier) << "0" << 1 << false;
        QTest::newRow("Super with a digit")
            << "C"
            << "5" << Qt::KeyboardModifiers(Qt::MetaModifier) << "0" << 0 << false;
        QTest::newRow("Super with a letter")
            << "C"
            << "a" << Qt::KeyboardModifiers(Qt::MetaModifier) << "0" << 0 << false;
        QTest::newRow("AltGr is not Alt")
            << "C"
            << "5" << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "5" << 0 << false;
        // What an input method commits is typed, and filtered, as a key's character is: the
        // dead keys of a German keyboard, ^ then Space and ´ then e, commit "^" and "é".
        QTest::newRow("input method commits a digit") << "C"
                                                      << "5" << none << "5" << 0 << true;
        QTest::newRow("input method commits ^") << "C"
                                                << "^" << none << "0" << 1 << true;
        QTest::newRow("input method commits é")
            << "C" << QString::fromUtf8("\u00e9") << none << "0" << 1 << true;
    }

    void typingIsFiltered()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QFETCH(bool, committed);
        form->spe_1->setLocale(QLocale(locale));
        form->spe_1->selectAll();
        for (const QChar c : typed) {
            if (committed) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(form->spe_1, &commit);
            } else if (c.toLatin1()) {
                QTest::keyClick(form->spe_1, c.toLatin1(), modifiers);
            } else { // QTest types no key beyond Latin-1: the key event carries the character
                QKeyEvent press(QEvent::KeyPress, 0, modifiers, QString(c));
                QApplication::sendEvent(form->spe_1, &press);
            }
        }
        QCOMPARE(form->spe_1->text(), text);
        QCOMPARE(::beeps(), beeps);
    }

    void controlKeysAreAccepted()
    {
        QTest::keyClicks(form->spe_1, "123");
        QTest::keyClick(form->spe_1, Qt::Key_Backspace);
        QTest::keyClick(form->spe_1, Qt::Key_Home);
        QTest::keyClick(form->spe_1, Qt::Key_Delete);
        QTest::keyClick(form->spe_1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->spe_1->text(), "12");
        QTest::keyClick(form->spe_1, Qt::Key_Escape);
        QCOMPARE(form->spe_1->text(), "12");
        QCOMPARE(beeps(), 0);
    }

    // Super with a key is the desktop's and Alt with a key a menu key: neither steps the field
    // nor types. Backspace, a control key, deletes with either, as without.
    void keysWithSuperOrAlt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Up steps") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "13";
        QTest::newRow("Super+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::MetaModifier) << "12";
        QTest::newRow("Super+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::MetaModifier) << "12";
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier) << "12";
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier) << "12";
        QTest::newRow("Backspace deletes") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << "1";
        // Windows' keys, which Qt's offscreen platform follows, make Alt+Backspace Undo; X11's
        // have it delete as Backspace does.
        const bool altBackspaceUndoes = QKeySequence::keyBindings(QKeySequence::Undo)
                                            .contains(QKeySequence(Qt::AltModifier | Qt::Key_Backspace));
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier)
                                       << (altBackspaceUndoes ? "0" : "1");
        QTest::newRow("Super+Backspace")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::MetaModifier) << "1";
    }

    void keysWithSuperOrAlt()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QTest::keyClicks(form->spe_1, "12"); // over the selected "0"
        QCOMPARE(form->spe_1->text(), "12");
        form->clearCalls();
        QTest::keyClick(form->spe_1, Qt::Key(key), modifiers); // Backspace's key event carries "\b"
        QCOMPARE(form->spe_1->text(), text);
        QCOMPARE(form->calls, text == "12" ? QStringList() : QStringList{"spe_1 change"});
        QCOMPARE(beeps(), 0);
    }

    void enterInAFieldBeepsAndChangesNothing()
    {
        QTest::keyClicks(form->spe_1, "99999");
        form->clearCalls();
        QTest::keyClick(form->spe_1, Qt::Key_Return);
        QTest::keyClick(form->spe_1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(beeps(), 2);
        QCOMPARE(form->spe_1->text(), "99999");
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QVERIFY(form->calls.isEmpty()); // no button clicked, nothing clamped
    }

    void pastedTextEndsAtItsFirstLineBreak_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::newRow("LF") << "12\n"
                            << "12";
        QTest::newRow("CR LF and another line") << "12\r\n34"
                                                << "12";
        QTest::newRow("CR") << "12\r34"
                            << "12";
        QTest::newRow("first line empty: the selection goes") << "\n5"
                                                              << "";
        QTest::newRow("blanks stay") << " 5 \n"
                                     << " 5 ";
        QTest::newRow("a tab stays") << "$10\t\r\n"
                                     << "$10\t";
        QTest::newRow("one line") << "$10"
                                  << "$10";
        // A NUL ends the text on the clipboard as a line break does.
        QTest::newRow("NUL") << QStringLiteral("5") + QChar(0) + QStringLiteral("7") << "5";
        QTest::newRow("NUL before a line break")
            << QStringLiteral("1") + QChar(0) + QStringLiteral(" 2\n3") << "1";
        QTest::newRow("NUL first: the selection goes") << QChar(0) + QStringLiteral("5") << "";
    }

    // Every way of pasting the clipboard, each over the whole text: Ctrl+V, Shift+Insert, the
    // context menu's Paste. (The middle button pastes the primary selection: see below.) A NUL
    // ends the text as a line break does.
    void pastedTextEndsAtItsFirstLineBreak()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QClipboard *clipboard = QGuiApplication::clipboard();
        TSpinEdit *field = form->spe_1;
        const auto shown = [](QString text) { // with what would not show
            return text.replace(QChar(0), "\\0").replace(u'\r', "\\r").replace(u'\n', "\\n");
        };
        const auto overTheWholeText = [&] {
            field->setText("77");
            clipboard->setText(pasted);
            field->setFocus(Qt::OtherFocusReason);
            QCOMPARE(field->selectedText(), "77");
        };
        const auto byKey = [&](int key, Qt::KeyboardModifiers modifiers) {
            return [=] { QTest::keyClick(field, Qt::Key(key), modifiers); };
        };
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Ctrl+V", byKey(Qt::Key_V, Qt::ControlModifier)},
            {"Shift+Insert", byKey(Qt::Key_Insert, Qt::ShiftModifier)},
            {"context menu",
             [&] {
                 QMenu *menu = openContextMenu(field);
                 QVERIFY(menu);
                 const QRect paste = menu->actionGeometry(menuAction(menu, "&Paste"));
                 QTest::mouseClick(menu, Qt::LeftButton, {}, paste.center());
                 QTRY_VERIFY(!QApplication::activePopupWidget());
             }},
        };
        for (const auto &[way, pasteThatWay] : ways) {
            form->spe_2->setFocus(Qt::OtherFocusReason);
            overTheWholeText();
            pasteThatWay();
            QVERIFY2(field->text() == text,
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(way, shown(field->text()))));
        }
        QCOMPARE(beeps(), 0);
    }

    // The middle button and Ctrl+Shift+Insert paste the primary selection, not the clipboard,
    // which holds another text here. Only a platform with a primary selection has them: X11, as
    // in the _x11 run.
    void selectionPastesTakeItsFirstLine_data()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no primary selection on this platform: it is pasted only on X11");
        pastedTextEndsAtItsFirstLineBreak_data();
    }

    void selectionPastesTakeItsFirstLine()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        TSpinEdit *field = form->spe_1;
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"middle button",
             [&] {
                 QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, 13));
             }}, // focus, whole text, paste
            {"Ctrl+Shift+Insert",
             [&] {
                 field->setFocus(Qt::OtherFocusReason); // the whole text
                 QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
             }},
        };
        for (const auto &[way, pasteThatWay] : ways) {
            field->setText("77");
            clipboard->setText("4711");
            clipboard->setText(pasted, QClipboard::Selection);
            form->spe_2->setFocus(Qt::OtherFocusReason);
            pasteThatWay();
            QVERIFY2(field->text() == text, qPrintable(QStringLiteral("%1: \"%2\"").arg(way, field->text())));
        }
        QCOMPARE(beeps(), 0);
    }

    void pasteThatBringsNoTextChangesNothing_data()
    {
        QTest::addColumn<NoText>("offered");
        QTest::newRow("an image") << NoText::Image;
        QTest::newRow("nothing") << NoText::Nothing;
        QTest::newRow("an empty text") << NoText::EmptyText;
    }

    // Every way of pasting, each over the whole text: the field keeps its text and its selection,
    // so that typing still replaces it, and no change is reported. The context menu offers Paste
    // all the same, as it asks the clipboard nothing as it opens, and its Paste changes nothing
    // either. (The middle button and Ctrl+Shift+Insert paste the primary selection, which only
    // X11 has, as in the _x11 run.)
    void pasteThatBringsNoTextChangesNothing()
    {
        QFETCH(NoText, offered);
        QClipboard *clipboard = QGuiApplication::clipboard();
        TSpinEdit *field = form->spe_1;
        const auto offer = [&](QClipboard::Mode mode) {
            if (offered == NoText::Image) {
                QImage image(16, 16, QImage::Format_ARGB32);
                image.fill(form->palette().color(QPalette::Highlight));
                clipboard->setImage(image, mode);
            } else if (offered == NoText::EmptyText) {
                clipboard->setText(QString(), mode);
            } else {
                clipboard->clear(mode);
            }
        };
        const auto byKey = [&](int key, Qt::KeyboardModifiers modifiers) {
            return [=] { QTest::keyClick(field, Qt::Key(key), modifiers); };
        };

        struct Way {
            const char *name;
            QClipboard::Mode mode;
            std::function<void()> paste;
            bool focuses = false; // gives the field the focus, which selects its whole text
        };

        const Way ways[] = {
            {"Ctrl+V", QClipboard::Clipboard, byKey(Qt::Key_V, Qt::ControlModifier)},
            {"Shift+Insert", QClipboard::Clipboard, byKey(Qt::Key_Insert, Qt::ShiftModifier)},
            {"context menu", QClipboard::Clipboard,
             [&] {
                 QMenu *menu = openContextMenu(field);
                 QVERIFY(menu);
                 QAction *paste = menuAction(menu, "&Paste");
                 QVERIFY(paste->isEnabled());
                 QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
                 QTRY_VERIFY(!QApplication::activePopupWidget());
                 QTRY_COMPARE(QApplication::focusWidget(), field);
             }},
            {"Ctrl+Shift+Insert", QClipboard::Selection,
             byKey(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)},
            {"middle button", QClipboard::Selection,
             [&] { QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, 13)); }, true},
        };
        for (const Way &way : ways) {
            if (way.mode == QClipboard::Selection && !clipboard->supportsSelection())
                continue;
            form->spe_2->setFocus(Qt::OtherFocusReason);
            field->setText("77");
            clipboard->setText("4711"); // for the primary selection's ways: not theirs to paste
            offer(way.mode);
            if (!way.focuses)
                field->setFocus(Qt::OtherFocusReason);
            form->clearCalls();
            way.paste();
            QVERIFY2(field->text() == "77" && field->selectedText() == "77",
                     qPrintable(QStringLiteral("%1: \"%2\", \"%3\" selected")
                                    .arg(way.name, field->text(), field->selectedText())));
            QVERIFY2(form->calls.isEmpty(), way.name);
        }
        QCOMPARE(beeps(), 0);
    }

    void pasteIsNotFiltered()
    {
        pasteOver(form->spe_1, "Zahl: $1F");
        QCOMPARE(form->spe_1->text(), "Zahl: $1F");
        QCOMPARE(beeps(), 0);
    }

    // ---- the context menu ----

    // The Menu key and Shift+F10 open a field's own context menu, as a right click does, with the
    // keys going to the menu from then on: none of them reaches the field, which neither beeps nor
    // steps nor changes. Opened by a key, the menu starts on its first item that can be chosen,
    // for a screen reader to speak at once; opened by the mouse, on none.
    void contextMenuOpensByKeyOnItsFirstItem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selected");    // the whole text, or nothing
        QTest::addColumn<QKeySequence>("key"); // none for a right click
        QTest::addColumn<QString>("active");   // the caption of the item the menu starts on, if any

        // Undo and Redo cannot be chosen before an edit, nor Copy without a selection; a read-only
        // field's menu has Copy and Select All alone.
        const struct {
            const char *name;
            const char *field;
            bool selected;
            const char *first;
        } fields[] = {{"operand field", "spe_1", true, "Cu&t"},
                      {"result field", "e_lesen", false, "Select All"}};

        for (const auto &[name, field, selected, first] : fields) {
            QTest::addRow("%s, Menu key", name) << field << selected << QKeySequence(Qt::Key_Menu) << first;
            QTest::addRow("%s, Shift+F10", name)
                << field << selected << QKeySequence(Qt::SHIFT | Qt::Key_F10) << first;
            QTest::addRow("%s, right click", name) << field << selected << QKeySequence() << QString();
        }
    }

    void contextMenuOpensByKeyOnItsFirstItem()
    {
        QFETCH(QString, field);
        QFETCH(bool, selected);
        QFETCH(QKeySequence, key);
        QFETCH(QString, active);
        auto *edit = form->findChild<TCustomEdit *>(field);
        QVERIFY(edit);
        edit->assignText("4711");
        edit->setFocus(Qt::OtherFocusReason);
        if (selected)
            edit->selectAll();
        else
            edit->setCursorPosition(2);
        form->clearCalls();
        QMenu *menu = key.isEmpty() ? openContextMenu(edit) : openContextMenuByKey(edit, key[0]);
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), edit);
        menuAction(menu, "&Copy"); // Qt's own menu of the field
        const auto caption = [](const QAction *action) {
            return action ? action->text() : QStringLiteral("none");
        };
        // A key's menu starts on its item once the menu's window has the focus.
        QTRY_COMPARE(caption(menu->activeAction()),
                     active.isEmpty() ? "none" : caption(menuAction(menu, active.toLatin1().constData())));
        QTest::keyClick(form->windowHandle(), Qt::Key_Down); // the menu's, not the field's
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), "4711");
        QVERIFY(form->calls.isEmpty());
        QCOMPARE(beeps(), 0);
    }

    // Shift+F10 places the menu where Qt places the Menu key's: at the cursor in the field.
    void shiftF10OpensTheMenuWhereTheMenuKeyDoes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("operand field") << "spe_1";
        QTest::newRow("result field") << "e_lesen";
    }

    void shiftF10OpensTheMenuWhereTheMenuKeyDoes()
    {
        QFETCH(QString, field);
        auto *edit = form->findChild<TCustomEdit *>(field);
        QVERIFY(edit);
        edit->assignText("12345678");
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCursorPosition(6);
        QPoint placed[2];
        const QKeyCombination keys[] = {Qt::Key_Menu, Qt::SHIFT | Qt::Key_F10};
        for (int i = 0; i < 2; ++i) {
            QMenu *menu = openContextMenuByKey(edit, keys[i]);
            QVERIFY(menu);
            placed[i] = menu->pos();
            menu->close();
            QTRY_COMPARE(QApplication::focusWidget(), edit);
        }
        QCOMPARE(placed[1], placed[0]);
    }

    void contextMenuIsQtsOwnButOffersPaste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");   // typed at its end, so that Undo can be chosen
        QTest::addColumn<bool>("undone");     // ... and undone, so that Redo can
        QTest::addColumn<int>("start");       // of the selection
        QTest::addColumn<int>("length");      // of the selection; none for a caret alone
        QTest::addColumn<bool>("offersText"); // the clipboard's, or an image
        for (const bool offersText : {true, false}) {
            const char *clipboard = offersText ? "a text on the clipboard" : "an image on the clipboard";
            QTest::addRow("empty, %s", clipboard) << ""
                                                  << "" << false << 0 << 0 << offersText;
            QTest::addRow("all selected, %s", clipboard) << "4711"
                                                         << "" << false << 0 << 4 << offersText;
            QTest::addRow("part selected, %s", clipboard) << "4711"
                                                          << "" << false << 1 << 2 << offersText;
            QTest::addRow("after typing, %s", clipboard) << "47"
                                                         << "11" << false << 0 << 0 << offersText;
            QTest::addRow("after an undo, %s", clipboard) << "47"
                                                          << "11" << true << 0 << 0 << offersText;
        }
    }

    // An operand field's context menu is the one Qt gives a line edit in the same state, item for
    // item (its words, shortcuts, icons, which can be chosen), but that it offers Paste whatever
    // the clipboard holds: it asks the clipboard nothing as it opens.
    void contextMenuIsQtsOwnButOffersPaste()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, undone);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, offersText);
        if (offersText) {
            QGuiApplication::clipboard()->setText("12");
        } else {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(form->palette().color(QPalette::Highlight));
            QGuiApplication::clipboard()->setImage(image);
        }
        QLineEdit plain;
        for (QLineEdit *edit : {static_cast<QLineEdit *>(form->spe_1), &plain}) {
            edit->setText(text);
            if (!typed.isEmpty())
                edit->insert(typed);
            if (undone)
                edit->undo();
            if (length > 0)
                edit->setSelection(start, length);
        }
        const auto items = [](const QMenu *menu) {
            QStringList items{menu->objectName()};
            for (const QAction *action : menu->actions()) {
                items << (action->isSeparator() ? QStringLiteral("----")
                                                : QStringLiteral("%1 | %2 | icon \"%3\"")
                                                      .arg(action->text(), action->isEnabled() ? "on" : "off",
                                                           action->icon().name()));
            }
            return items;
        };
        const std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
        QStringList expected = items(standard.get());
        const QString paste = QLineEdit::tr("&Paste") + u'\t' +
                              QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QString &item : expected)
            item.replace(paste + " | off", paste + " | on");
        QVERIFY2(expected.filter(paste + " | on").size() == 1, qPrintable(expected.join("\n")));
        QMenu *menu = openContextMenu(form->spe_1);
        QVERIFY(menu);
        const QStringList shown = items(menu);
        menu->close();
        QCOMPARE(shown, expected);
    }

    void contextMenuItemsDoWhatQtsDo_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("undone"); // 11 typed behind 47 is undone first
        QTest::newRow("Undo") << "&Undo" << false;
        QTest::newRow("Redo") << "&Redo" << true;
        QTest::newRow("Cut") << "Cu&t" << false;
        QTest::newRow("Copy") << "&Copy" << false;
        QTest::newRow("Delete") << "Delete" << false;
        QTest::newRow("Select All") << "Select All" << false;
    }

    // Each item of an operand field's context menu leaves the field and the clipboard as the same
    // item of Qt's own menu leaves a line edit in the same state. (Its Paste pastes the first
    // line, as Ctrl+V does: see above.)
    void contextMenuItemsDoWhatQtsDo()
    {
        QFETCH(QString, item);
        QFETCH(bool, undone);
        QClipboard *clipboard = QGuiApplication::clipboard();
        const auto outcome = [&](QLineEdit *edit, QMenu *menu) {
            clipboard->setText("12");
            menuAction(menu, item.toLatin1().constData())->trigger();
            return QStringLiteral("\"%1\", \"%2\" selected, caret at %3, \"%4\" on the clipboard")
                .arg(edit->text(), edit->selectedText())
                .arg(edit->cursorPosition())
                .arg(clipboard->text());
        };
        QLineEdit plain;
        for (QLineEdit *edit : {static_cast<QLineEdit *>(form->spe_1), &plain}) {
            edit->setText("47");
            edit->insert("11");
            if (undone)
                edit->undo();
            edit->setSelection(1, 2);
        }
        const std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
        const QString expected = outcome(&plain, standard.get());
        QMenu *menu = openContextMenu(form->spe_1);
        QVERIFY(menu);
        const QString done = outcome(form->spe_1, menu);
        menu->close();
        QCOMPARE(done, expected);
    }

    // ---- buttons ----

    void buttonTakesTheFocusOnThePressAndClicksOnTheRelease()
    {
        QTest::mousePress(form->b_zwei, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->b_zwei);
        QVERIFY(form->calls.isEmpty());
        QTest::mouseRelease(form->b_zwei, Qt::LeftButton);
        QCOMPARE(form->calls, QStringList{"b_zwei click"});

        form->clearCalls();
        QTest::mousePress(form->b_zwei, Qt::LeftButton);
        QTest::mouseMove(form->b_zwei, QPoint(-20, -20));
        QTest::mouseRelease(form->b_zwei, Qt::LeftButton, {}, QPoint(-20, -20));
        QVERIFY(form->calls.isEmpty()); // released elsewhere: no click
    }

    // The second press of a double click counts as a press.
    void secondPressOfADoubleClickOnAButtonIsAPress()
    {
        pasteOver(form->spe_1, "-5");
        form->clearCalls();
        QTest::mouseDClick(form->b_zwei, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->b_zwei);
        QCOMPARE(form->calls, QStringList{"spe_1 change"}); // left, and clamped
        QTest::mouseRelease(form->b_zwei, Qt::LeftButton);
        QCOMPARE(form->calls, QStringList({"spe_1 change", "b_zwei click"}));
    }

    // A right or middle press on a button does nothing: the focus stays, so a field being edited
    // is neither left nor clamped.
    void otherMouseButtonsOnAButtonDoNothing()
    {
        pasteOver(form->spe_1, "99999");
        form->clearCalls();
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(form->b_eins, button);
            QTest::mouseDClick(form->b_eins, button);
            QTest::mouseRelease(form->b_eins, button);
        }
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QCOMPARE(form->spe_1->text(), "99999");
        QVERIFY(form->calls.isEmpty());
    }

    void focusedButtonClicksOnEnterAndSpaceButNotOnEscape()
    {
        form->b_eins->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->b_eins, Qt::Key_Return);
        QTest::keyClick(form->b_eins, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(form->b_eins, Qt::Key_Space);
        QTest::keyClick(form->b_eins, Qt::Key_Escape);
        QCOMPARE(form->calls, QStringList({"b_eins click", "b_eins click", "b_eins click"}));
    }

    void arrowKeysOnAButtonMoveTheFocusAlongTheTabOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Left: previous") << "b_eins" << int(Qt::Key_Left) << "spe_2";
        QTest::newRow("Up: previous") << "b_eins" << int(Qt::Key_Up) << "spe_2";
        QTest::newRow("Right: next") << "b_eins" << int(Qt::Key_Right) << "e_lesen";
        QTest::newRow("Down: next") << "b_eins" << int(Qt::Key_Down) << "e_lesen";
        QTest::newRow("Down wraps around") << "b_zwei" << int(Qt::Key_Down) << "spe_1";
        QTest::newRow("Left skips the disabled field") << "b_zwei" << int(Qt::Key_Left) << "e_lesen";
    }

    void arrowKeysOnAButtonMoveTheFocusAlongTheTabOrder()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        auto *button = form->findChild<TButton *>(from);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QVERIFY(form->calls.isEmpty());
        if (auto *field = qobject_cast<TSpinEdit *>(QApplication::focusWidget()))
            QCOMPARE(field->selectedText(), field->text());
    }

    // ---- what the focus and a selection look like ----

    // Every control that takes the focus shows it by a band around it, 2 pixels thick at the
    // least (at the screen's scale), whose every pixel changes by 3:1 or more between the control
    // without the focus and with it: in every palette and style. Qt's own styles change a 1-pixel
    // frame at most, and the Windows style nothing at all in a read-only field.
    void focusIsSeenAroundEveryControl_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("style");
        QTest::newRow("Qt's default") << QApplication::palette() << "Fusion";
        QTest::newRow("Adwaita dark") << themes::adwaitaDark() << "Fusion";
        QTest::newRow("Breeze Dark: highlight 2.1:1 from the window") << themes::breezeDark() << "Fusion";
        QTest::newRow("qt6ct darker: highlight 1.4:1 from the window") << themes::qt6ctDarker() << "Fusion";
        QTest::newRow("highlight the colour of the window")
            << themes::withSelection(QApplication::palette(), "#efefef", "#000000") << "Fusion";
        QTest::newRow("Windows style") << QApplication::palette() << "Windows";
        QTest::newRow("Windows style, qt6ct darker") << themes::qt6ctDarker() << "Windows";
    }

    void focusIsSeenAroundEveryControl()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, style);
        const DesktopLook desktops; // put back at the end
        QApplication::setStyle(QStyleFactory::create(style));
        QApplication::setPalette(palette);
        QTRY_VERIFY(form->palette() == QApplication::palette());
        form->e_lesen->assignText("92680");

        const int least = int(2 * form->devicePixelRatio()); // 2 pixels, scaled, less a part pixel
        for (QWidget *control : std::initializer_list<QWidget *>{form->spe_1, form->b_eins, form->e_lesen}) {
            form->spe_2->setFocus(Qt::TabFocusReason); // well away from each of them
            const QImage unfocused = shown::picture(form.get());
            control->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), control);
            const QImage focused = shown::picture(form.get());
            const shown::FocusChange change = shown::focusChange(unfocused, focused, control);
            QVERIFY2(change.thinnest >= least,
                     qPrintable(QStringLiteral("%1: %2 pixels change by 3:1 across its edge at (%3, %4), "
                                               "%5 unfocused, %6 focused; %7 are needed")
                                    .arg(control->objectName())
                                    .arg(change.thinnest)
                                    .arg(change.thinnestAt.x())
                                    .arg(change.thinnestAt.y())
                                    .arg(change.before, change.after)
                                    .arg(least)));
        }
        // The ring goes with the focus: to another window, and back.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QImage inactive = shown::picture(form.get());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->e_lesen);
        QVERIFY(shown::focusChange(inactive, shown::picture(form.get()), form->e_lesen).thinnest >= least);
        QCOMPARE(shown::focusChange(inactive, shown::picture(form.get()), form->b_eins).thinnest, 0);
    }

    // A selected text reads at 4.5:1 or more, in the operand field and the read-only field alike,
    // with the window active or not (as behind an error box): the palette's own colours where they
    // do, its highlight moved just as far as it takes where they do not, and the highlighted text
    // too where even black or white behind it falls short.
    void selectedTextIsReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("kept"); // the palette's own colours are shown
        QTest::newRow("Qt's default: white on #308cc6, 3.7:1") << QApplication::palette() << false;
        QTest::newRow("Breeze Dark: #eff0f1 on #3daee9, 2.2:1") << themes::breezeDark() << false;
        QTest::newRow("qt6ct darker: #f9f9f9 on #12608a, 6.5:1") << themes::qt6ctDarker() << true;
        QTest::newRow("middle grey on grey, 1.2:1")
            << themes::withSelection(QApplication::palette(), "#999999", "#808080") << false;
        QTest::newRow("black on white")
            << themes::withSelection(themes::breezeDark(), "#ffffff", "#000000") << true;
    }

    void selectedTextIsReadable()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, kept);
        const QPalette desktops = QApplication::palette();
        auto restore = qScopeGuard([&] { QApplication::setPalette(desktops); });
        QApplication::setPalette(palette);
        QTRY_VERIFY(form->palette() == QApplication::palette());
        QWidget other;
        for (TCustomEdit *field : std::initializer_list<TCustomEdit *>{form->spe_1, form->e_lesen}) {
            field->assignText("12345");
            form->b_eins->setFocus(Qt::TabFocusReason);
            field->setFocus(Qt::TabFocusReason);
            QCOMPARE(field->selectedText(), "12345");
            for (const bool active : {true, false}) {
                if (!active) {
                    other.show();
                    other.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&other));
                }
                const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
                const shown::Colours selection =
                    shown::selectionColours(field, field->characterRect(0), field->characterRect(4));
                const QString seen = QStringLiteral("%1, window %2: %3 on %4, %5:1")
                                         .arg(field->objectName(), active ? "active" : "inactive",
                                              selection.text.name(), selection.background.name())
                                         .arg(selection.contrast, 0, 'f', 2);
                QVERIFY2(selection.contrast >= 4.5, qPrintable(seen));
                if (kept) {
                    QVERIFY2(selection.background == palette.color(group, QPalette::Highlight),
                             qPrintable(seen));
                    QVERIFY2(selection.text == palette.color(group, QPalette::HighlightedText),
                             qPrintable(seen));
                } else {
                    QVERIFY2(selection.contrast < 4.7, qPrintable(seen + " is moved farther than it takes"));
                }
            }
            other.hide();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
    }

    // The framed style outlines every button, arrow and text field, the disabled field too, by
    // 3:1 at least against the window, on white and on black (Fusion's own outline is a faint
    // grey on white, and vanishes on black).
    void framedStyleOutlinesEveryControl_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("black on white")
            << themes::palette("#ffffff", "#000000", "#ffffff", "#5f5f5f", "#ffffff");
        QTest::newRow("white on black")
            << themes::palette("#000000", "#ffffff", "#000000", "#a0a0a0", "#000000");
    }

    void framedStyleOutlinesEveryControl()
    {
        QFETCH(QPalette, palette);
        const DesktopLook desktops; // put back at the end
        QApplication::setStyle(new FramedStyle(QStringLiteral("Fusion")));
        QApplication::setPalette(palette);
        QTRY_VERIFY(form->palette() == QApplication::palette());
        form->b_zwei->setFocus(Qt::TabFocusReason); // the ring around it stays apart from the rest

        const QImage window = shown::picture(form.get());
        double weakest = 21;
        QString seen;
        for (const QWidget *control :
             std::initializer_list<const QWidget *>{form->spe_1, upArrow(form->spe_1), downArrow(form->spe_1),
                                                    form->b_eins, form->e_lesen, form->e_aus}) {
            const shown::Outline outline = shown::outline(window, control);
            seen += QStringLiteral(" %1%2 %3:1 at (%4, %5)")
                        .arg(control->objectName(), control->parentWidget() == form.get() ? "" : " of spe_1")
                        .arg(outline.weakest, 0, 'f', 2)
                        .arg(outline.weakestAt.x())
                        .arg(outline.weakestAt.y());
            weakest = std::min(weakest, outline.weakest);
        }
        QVERIFY2(weakest >= 3, qPrintable(seen));
    }

    // ---- edits ----

    void readOnlyEditCanBeFocusedSelectedAndCopied()
    {
        form->e_lesen->assignText("42");
        form->clearCalls();
        QTest::mouseClick(form->e_lesen, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->e_lesen);
        QTest::keyClicks(form->e_lesen, "7");
        QCOMPARE(form->e_lesen->text(), "42");
        QTest::keyClick(form->e_lesen, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->e_lesen, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "42");
        QTest::keyClick(form->e_lesen, Qt::Key_Return); // Enter activates no button
        QVERIFY(form->calls.isEmpty());
    }

    // However it is pasted into, the read-only field keeps its text and its selection (but for
    // the middle button's press, which places the caret), and reports no change. Its context
    // menu offers no Paste, as Qt leaves it out of a read-only field's menu; one offered would be
    // chosen. The middle button and Ctrl+Shift+Insert paste the primary selection, which only
    // X11 has (the _x11 run).
    void pasteIntoAReadOnlyEditChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way :
             {"Ctrl+V", "Shift+Insert", "context menu", "Ctrl+Shift+Insert", "middle button"})
            QTest::newRow(way) << way;
    }

    void pasteIntoAReadOnlyEditChangesNothing()
    {
        QFETCH(QString, way);
        QClipboard *clipboard = QGuiApplication::clipboard();
        const bool fromSelection = way == "Ctrl+Shift+Insert" || way == "middle button";
        if (fromSelection && !clipboard->supportsSelection())
            QSKIP("no primary selection on this platform: it is pasted only on X11");
        TEdit *field = form->e_lesen;
        field->assignText("42");
        clipboard->setText("4711");
        if (clipboard->supportsSelection())
            clipboard->setText("4711", QClipboard::Selection);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QCOMPARE(QApplication::focusWidget(), field);
        field->selectAll(); // a paste would replace it
        form->clearCalls();

        if (way == "Ctrl+V") {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "Ctrl+Shift+Insert") {
            QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (way == "middle button") {
            QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, field->height() / 2));
        } else {
            QMenu *menu = openContextMenu(field);
            QVERIFY(menu);
            const QString caption = QLineEdit::tr("&Paste");
            for (QAction *action : menu->actions()) {
                if (action->text().section(u'\t', 0, 0) == caption) // chosen, should there be one
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
            menu->close();
            QTRY_COMPARE(QApplication::focusWidget(), field);
        }
        const bool selectionKept = way == "middle button" || field->selectedText() == "42";
        QVERIFY2(field->text() == "42" && selectionKept,
                 qPrintable(QStringLiteral("%1 into the read-only field: \"%2\", \"%3\" selected")
                                .arg(way, field->text(), field->selectedText())));
        QVERIFY2(form->calls.isEmpty(), qPrintable(form->calls.join(", ")));
        QCOMPARE(beeps(), 0);
    }

    void disabledEditTakesNoFocusAndNoSelection()
    {
        form->e_aus->assignText("42");
        QTest::mouseClick(form->e_aus, Qt::LeftButton);
        QTest::mouseDClick(form->e_aus, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QVERIFY(!form->e_aus->hasSelectedText());
        QCOMPARE(form->e_aus->text(), "42");
    }

    // A disabled field shows its text greyed, unlike an enabled field's, and readable (4.5:1 at
    // least) against its background, in every palette: the palette's own greyed text where that
    // is readable, one moved toward the text colour where it is not. It follows a change of the
    // palette under the shown form, as a switch of the desktop's theme makes, and back.
    void disabledEditShowsItsTextGreyedAndReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("kept"); // the palette's own greyed text, where it stays
        QTest::newRow("Qt's default: #bebebe on #efefef") << QApplication::palette() << QColor();
        QTest::newRow("Adwaita dark: #828282 on #323232") << themes::adwaitaDark() << QColor();
        QTest::newRow("Breeze Dark: #626c76 on #31363b") << themes::breezeDark() << QColor();
        QTest::newRow("readable already: #595959 on #efefef")
            << themes::palette("#efefef", "#000000", "#ffffff", "#595959", "#efefef") << QColor("#595959");
        QTest::newRow("even the text too faint: #a0a0a0 on #808080")
            << themes::palette("#808080", "#a0a0a0", "#909090", "#8a8a8a", "#808080") << QColor();
    }

    void disabledEditShowsItsTextGreyedAndReadable()
    {
        QFETCH(QPalette, palette);
        QFETCH(QColor, kept);
        form->e_aus->assignText("92680");
        form->e_lesen->assignText("92680");
        const shown::Colours before = shown::colours(form->e_aus);
        const QPalette desktops = QApplication::palette();
        QApplication::setPalette(palette);
        auto restore = qScopeGuard([&] { QApplication::setPalette(desktops); });
        // The window hears of it through a queued event.
        QTRY_VERIFY(form->palette() == QApplication::palette());

        const shown::Colours greyed = shown::colours(form->e_aus);
        const shown::Colours enabled = shown::colours(form->e_lesen);
        const auto described = [](const shown::Colours &colours) {
            return QStringLiteral("%1 on %2, %3:1")
                .arg(colours.text.name(), colours.background.name())
                .arg(colours.contrast, 0, 'f', 2);
        };
        QVERIFY2(greyed.contrast >= 4.5, qPrintable(QStringLiteral("greyed text %1").arg(described(greyed))));
        QVERIFY2(greyed.background == palette.color(QPalette::Disabled, QPalette::Base),
                 qPrintable(QStringLiteral("greyed text %1").arg(described(greyed))));
        // Greyed is unlike the enabled field's text.
        const double apart = shown::contrast(greyed.text.rgb(), enabled.text.rgb());
        QVERIFY2(apart >= 1.5,
                 qPrintable(QStringLiteral("greyed text %1 looks like the enabled field's %2 (%3:1)")
                                .arg(described(greyed), described(enabled))
                                .arg(apart, 0, 'f', 2)));
        if (kept.isValid())
            QCOMPARE(greyed.text, kept);

        restore.dismiss();
        QApplication::setPalette(desktops);
        QTRY_VERIFY(form->palette() == QApplication::palette());
        QCOMPARE(shown::colours(form->e_aus).text, before.text);
    }

    // A theme that differs from the last one in its greyed text colour alone changes nothing else
    // of the field's palette; the field takes the new colour all the same.
    void disabledEditFollowsANewGreyedColourAlone()
    {
        form->e_aus->assignText("92680");
        const QPalette desktops = QApplication::palette();
        auto restore = qScopeGuard([&] { QApplication::setPalette(desktops); });
        QPalette palette = desktops;
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor("#595959")); // readable as it is
        QApplication::setPalette(palette);
        QTRY_COMPARE(shown::colours(form->e_aus).text, QColor("#595959"));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor("#4c4c4c"));
        QApplication::setPalette(palette);
        QTRY_COMPARE(shown::colours(form->e_aus).text, QColor("#4c4c4c"));
    }

    // A palette of the window's own reaches the field as the desktop's does.
    void disabledEditFollowsThePaletteOfItsWindow()
    {
        form->e_aus->assignText("92680");
        form->setPalette(themes::breezeDark());
        const shown::Colours greyed = shown::colours(form->e_aus);
        QCOMPARE(greyed.background, QColor("#31363b"));
        QVERIFY2(greyed.contrast >= 4.5, qPrintable(QStringLiteral("greyed text %1 on %2, %3:1")
                                                        .arg(greyed.text.name(), greyed.background.name())
                                                        .arg(greyed.contrast, 0, 'f', 2)));
    }
};

ZAHLIX_TEST_MAIN(ControlsTest, shell::showErrorBox, nullptr)

#include "tst_controls.moc"
