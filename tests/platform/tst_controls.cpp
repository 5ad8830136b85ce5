// The platform's controls on a form built from form data, driven with real Qt input: keys, mouse
// presses and releases, the clipboard and the arrow buttons' timers.

#include "application.h"
#include "beep.h"
#include "controls_form.h"
#include "error_box.h"
#include "support/design_fonts.h"
#include "support/modal_box.h"
#include "support/paste.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

int beeps = 0;

void countBeep()
{
    ++beeps;
}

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

// Opens the context menu of field, as a right click does.
QMenu *openContextMenu(QLineEdit *field)
{
    const QPoint position(5, field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, field->mapToGlobal(position));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// An action of a line edit's context menu, by its caption without the shortcut ("&Paste").
QAction *menuAction(QMenu *menu, const char *caption)
{
    const QString translated = QLineEdit::tr(caption);
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction *action) {
        return action->text().section(u'\t', 0, 0) == translated;
    });
    if (found == actions.end())
        qFatal("no action %s in the context menu", caption);
    return *found;
}

} // namespace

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

    void initTestCase() { setBeepSound(countBeep); }

    void init()
    {
        beeps = 0;
        QGuiApplication::clipboard()->clear();
        showForm();
    }

    // A failed check ends a test anywhere: with a box awaited, a mouse button held down, the form
    // in any state. None of it may reach the next test.
    void cleanup()
    {
        forgetAwaitedBoxes();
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

    // Positions and sizes are device-independent: on a screen of another resolution the window,
    // its controls and its fonts all grow by the screen's scale, and nothing moves relative
    // to anything else.
    void windowAndControlsScaleTogether()
    {
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : form->windowHandle()->devicePixelRatio();
        QCOMPARE(form->windowHandle()->devicePixelRatio(), scale);
        QCOMPARE(form->b_eins->geometry(), QRect(16, 56, 73, 33));
        const QImage image = form->grab().toImage();
        QCOMPARE(image.size(), form->size() * scale);
    }

    void controlsKeepTheirPlacesWhenTheWindowIsResized()
    {
        form->resize(600, 400);
        QCOMPARE(form->b_zwei->geometry(), QRect(112, 56, 73, 33));
        form->resize(100, 80);
        QCOMPARE(form->b_zwei->geometry(), QRect(112, 56, 73, 33));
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

    // ---- reading and setting the value ----

    void valueReadsTheTextWithoutChangingIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "12" << 12;
        QTest::newRow("above the range, not clamped") << "99999" << 99999;
        QTest::newRow("negative, not clamped") << "-5" << -5;
        QTest::newRow("hexadecimal") << "$10" << 16;
        QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
        QTest::newRow("leading blank") << " 5" << 5;
        QTest::newRow("trailing blank: MinValue") << "5 " << 7;
        QTest::newRow("empty: MinValue") << "" << 7;
        QTest::newRow("minus inside: MinValue") << "0-5" << 7;
        QTest::newRow("decimal separator: MinValue") << "1.5" << 7;
        QTest::newRow("beyond 32 bits: MinValue") << "2147483648" << 7;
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
        QTest::newRow("within") << 0 << 46340 << 12 << "12";
        QTest::newRow("below") << 0 << 46340 << -5 << "0";
        QTest::newRow("above") << 0 << 46340 << 99999 << "46340";
        QTest::newRow("equal limits: no clamping") << 5 << 5 << 99 << "99";
        QTest::newRow("crossed limits: lower first") << 10 << 0 << 5 << "10";
        QTest::newRow("crossed limits, above both") << 10 << 0 << 20 << "0";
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
        QCOMPARE(form->calls.size(), 4); // Backspace, setValue, paste, cut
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
        QCOMPARE(form->calls.size(), 4);       // every keystroke changed it on the way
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

    // Timers fire late under load, but never more than a little early (Qt's coarse timers by up
    // to 5 %, and a millisecond for the time stamps): the delays are checked from below with time
    // stamps, and from above with a margin that load does not reach. A first delay of 300 ms, a
    // repeat every 150 ms or every 85 ms fails.
    void heldArrowStepsAfter400MsThenEvery100Ms()
    {
        QElapsedTimer clock;
        QList<double> steps; // milliseconds after the press
        connect(form->spe_1, &QLineEdit::textChanged, form.get(),
                [&] { steps << clock.nsecsElapsed() / 1e6; });
        QWidget *up = upArrow(form->spe_1);
        clock.start();
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 7, 10000);
        const qsizetype held = steps.size();
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(steps.size(), held + 1); // the release over it adds one more step
        QCOMPARE(form->spe_1->value(), held + 1);

        QVERIFY2(steps.first() >= 379 && steps.first() < 1000,
                 qPrintable(QStringLiteral("first step after %1 ms").arg(steps.first())));
        double shortest = steps.at(1) - steps.at(0);
        for (qsizetype i = 1; i < held; ++i) {
            const double interval = steps.at(i) - steps.at(i - 1);
            QVERIFY2(interval >= 94, qPrintable(QStringLiteral("step %1 after %2 ms").arg(i).arg(interval)));
            shortest = std::min(shortest, interval);
        }
        // One of six repeats came on time, not all of them late.
        QVERIFY2(shortest < 140, qPrintable(QStringLiteral("repeats every %1 ms at best").arg(shortest)));
    }

    void heldArrowRepeatsWhileThePointerStaysOnIt()
    {
        QWidget *up = upArrow(form->spe_1);
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->spe_1->value() >= 1, 2000);

        QTest::mouseMove(up, QPoint(-10, -10)); // off the arrow: the repeating pauses
        QTest::qWait(50);
        const int paused = form->spe_1->value();
        QTest::qWait(300);
        QCOMPARE(form->spe_1->value(), paused);

        QTest::mouseMove(up, QPoint(2, 2)); // back on it: it goes on
        QTRY_VERIFY_WITH_TIMEOUT(form->spe_1->value() > paused, 2000);
        QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(2, 2));
        const int released = form->spe_1->value();
        QTest::qWait(300);
        QCOMPARE(form->spe_1->value(), released); // the release stopped it
    }

    void losingTheFocusEndsAHeldArrow()
    {
        QWidget *up = upArrow(form->spe_1);
        QTest::mousePress(up, Qt::LeftButton);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::qWait(600);
        QCOMPARE(form->spe_1->text(), "0");
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(form->spe_1->text(), "0");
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
            QCOMPARE(form->calls.size(), changed ? 1 : 0);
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
        QCOMPARE(beeps, 0);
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
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits") << "C"
                                << "0123456789"
                                << "0123456789" << 0;
        QTest::newRow("signs") << "C"
                               << "+-"
                               << "+-" << 0;
        QTest::newRow("C decimal point") << "C"
                                         << "1.5"
                                         << "1.5" << 0;
        QTest::newRow("C refuses a comma") << "C"
                                           << "1,5"
                                           << "15" << 1;
        QTest::newRow("German decimal comma") << "de_DE"
                                              << "1,5"
                                              << "1,5" << 0;
        QTest::newRow("German refuses a point") << "de_DE"
                                                << "1.5"
                                                << "15" << 1;
        QTest::newRow("letters") << "C"
                                 << "1a2X"
                                 << "12" << 2;
        QTest::newRow("hex prefix cannot be typed") << "C"
                                                    << "$1"
                                                    << "1" << 1;
        QTest::newRow("blank") << "C"
                               << "1 2"
                               << "12" << 1;
        QTest::newRow("non-ASCII digit") << "C" << QString::fromUtf8("1\xd9\xa5") << "1" << 1;
    }

    void typingIsFiltered()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        form->spe_1->setLocale(QLocale(locale));
        form->spe_1->selectAll();
        for (const QChar c : typed)
            QTest::keyClick(form->spe_1, c.toLatin1() ? c.toLatin1() : 'a', Qt::NoModifier);
        if (typed.contains(QChar(0x665))) { // QTest types no non-Latin-1 key: send the text itself
            form->spe_1->setText("1");
            ::beeps = 0;
            QKeyEvent arabicFive(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x665)));
            QApplication::sendEvent(form->spe_1, &arabicFive);
        }
        QCOMPARE(form->spe_1->text(), text);
        QCOMPARE(::beeps, beeps);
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
        QCOMPARE(beeps, 0);
    }

    void enterInAFieldBeepsAndChangesNothing()
    {
        QTest::keyClicks(form->spe_1, "99999");
        form->clearCalls();
        QTest::keyClick(form->spe_1, Qt::Key_Return);
        QTest::keyClick(form->spe_1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(beeps, 2);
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
    }

    // Every way of pasting, each over the whole text: Ctrl+V, Shift+Insert, the context menu's
    // Paste, and where there is a primary selection, the middle button.
    void pastedTextEndsAtItsFirstLineBreak()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QClipboard *clipboard = QGuiApplication::clipboard();
        TSpinEdit *field = form->spe_1;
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
            QVERIFY2(field->text() == text, qPrintable(QStringLiteral("%1: %2").arg(way, field->text())));
        }
        if (clipboard->supportsSelection()) {
            field->setText("77");
            clipboard->setText(pasted, QClipboard::Selection);
            form->spe_2->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, 13)); // focus, whole text, paste
            QVERIFY2(field->text() == text, qPrintable("middle button: " + field->text()));
        }
        QCOMPARE(beeps, 0);
    }

    void pasteIsNotFiltered()
    {
        pasteOver(form->spe_1, "Zahl: $1F");
        QCOMPARE(form->spe_1->text(), "Zahl: $1F");
        QCOMPARE(beeps, 0);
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

    void disabledEditTakesNoFocusAndNoSelection()
    {
        form->e_aus->assignText("42");
        QTest::mouseClick(form->e_aus, Qt::LeftButton);
        QTest::mouseDClick(form->e_aus, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->spe_1);
        QVERIFY(!form->e_aus->hasSelectedText());
        QCOMPARE(form->e_aus->text(), "42");
    }

    // What a result field announces is built only for an assistive technology that listens;
    // without one the form gets no object for it.
    void aResultBuildsNothingWhileNoScreenReaderListens()
    {
        QVERIFY(!QAccessible::isActive());
        const QObjectList before = form->children();
        form->e_lesen->assignText("42");
        form->e_aus->assignText("43");
        QCOMPARE(form->children(), before);
    }
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv, shell::showErrorBox);
    failOnUnexpectedBoxes();
    ControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls.moc"
