// What an assistive technology is told about the platform's controls, read and driven through
// QAccessible as a screen reader's bridge does: roles, states, the text and value interfaces,
// what the form's notification shows, and the events that a change sends. It runs in-process on
// Qt's offscreen platform, with accessibility switched on as a screen reader switches it on, and
// once more on a real X server with Qt's AT-SPI bridge active over a session bus of its own: Qt
// passes events on only through a bridge, so the checks of the events run there alone.

#include "accessibility.h"
#include "announcement.h"
#include "application.h"
#include "beep.h"
#include "controls_form.h"
#include "error_box.h"
#include "support/action.h"
#include "support/announcement.h"
#include "support/context_menu.h"
#include "support/modal_box.h"
#include "support/paste.h"
#include "support/test_main.h"

#include <cmath>
#include <limits>
#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// The values of the value-change events of the operand field under test.
QList<int> valueEvents;
QObject *watchedField = nullptr;

// What the form's notification was told to present, as "shown TEXT" or "hidden", in order.
QStringList announcements;

// The focus, selection and caret events of the watched field, in order.
QStringList fieldEvents;

// Every event of a form's notification and of its line, as "notification created" or "line
// renamed 360", in order.
QStringList notificationEvents;

// What menus told, as "menu" for one that opened and "focus ITEM" for an item made active.
QStringList menuEvents;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ValueChanged && event->object() == watchedField)
        valueEvents << static_cast<QAccessibleValueChangeEvent *>(event)->value().toInt();
    if (event->object() == watchedField) {
        switch (event->type()) {
        case QAccessible::Focus:
            fieldEvents << "focus";
            break;
        case QAccessible::TextSelectionChanged:
            fieldEvents << "selection";
            break;
        case QAccessible::TextCaretMoved:
            fieldEvents << "caret";
            break;
        default:
            break;
        }
    }
    const char *of = qobject_cast<Announcement *>(event->object())       ? "notification "
                     : qobject_cast<AnnouncementLine *>(event->object()) ? "line "
                                                                         : nullptr;
    if (of) {
        switch (event->type()) {
        case QAccessible::ObjectCreated:
            notificationEvents << of + QStringLiteral("created");
            break;
        case QAccessible::NameChanged:
            notificationEvents
                << of + QStringLiteral("renamed ") +
                       QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
            break;
        case QAccessible::ObjectShow:
            notificationEvents << of + QStringLiteral("shown");
            break;
        case QAccessible::ObjectHide:
            notificationEvents << of + QStringLiteral("hidden");
            break;
        default:
            notificationEvents << of + QString::number(int(event->type()));
            break;
        }
    }
    QAccessibleInterface *source = event->accessibleInterface();
    if (qobject_cast<QMenu *>(event->object())) {
        if (event->type() == QAccessible::PopupMenuStart)
            menuEvents << "menu";
        else if (event->type() == QAccessible::Focus && source)
            menuEvents << "focus " + source->text(QAccessible::Name).section(u'\t', 0, 0); // no shortcut
    }
    if (source && source->role() == QAccessible::Notification) {
        // What the notification holds is its line's text.
        QAccessibleInterface *line = source->child(0);
        if (event->type() == QAccessible::ObjectShow)
            announcements << "shown " + (line ? line->text(QAccessible::Name) : "(no line)");
        else if (event->type() == QAccessible::ObjectHide)
            announcements << "hidden";
    }
}

// Skips a check of the events where no bridge passes them on.
#define REQUIRE_EVENTS()                                                                                     \
    do {                                                                                                     \
        if (!QAccessible::isActive())                                                                        \
            QSKIP("no bridge passes accessibility events on here; checked on the X server");                 \
    } while (false)

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(object);
    if (!found)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return found;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsForm> form;

    QAccessibleValueInterface *valueOf(QWidget *field) { return accessible(field)->valueInterface(); }

private slots:

    void initTestCase()
    {
        setBeepSound([] {});
        if (QGuiApplication::platformName() == "offscreen") {
            // No bridge: accessibility is switched on as Qt's bridge switches it on for a
            // screen reader, and the checks read what the tree shows.
            QAccessible::setActive(true);
        } else {
            // Qt hands events on only while an assistive technology listens: its AT-SPI bridge
            // switches itself on over the session bus, which takes a few turns of the event loop.
            QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility bridge did not come up",
                                      5000);
        }
        QAccessible::installUpdateHandler(recordEvent);
    }

    void init()
    {
        form = std::make_unique<ControlsForm>();
        form->show();
        form->activateWindow(); // as a window manager does with a new window
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->clearCalls();
        watchedField = form->spe_1;
        valueEvents.clear();
        announcements.clear();
        fieldEvents.clear();
        notificationEvents.clear();
    }

    void cleanup()
    {
        forgetAwaitedBoxes();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        watchedField = nullptr;
        form->hide(); // while the whole form still exists, as the control tests do
        form.reset();
    }

    // ---- roles and states ----

    void rolesStatesAndInterfaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("focusable");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("hasValue");
        QTest::newRow("form") << "ControlsForm" << QAccessible::Window << false << false << false << false
                              << false << false;
        QTest::newRow("operand field")
            << "spe_1" << QAccessible::SpinBox << true << false << false << true << true << true;
        QTest::newRow("read-only edit")
            << "e_lesen" << QAccessible::EditableText << false << true << false << true << true << false;
        QTest::newRow("disabled edit")
            << "e_aus" << QAccessible::EditableText << false << false << true << false << true << false;
        QTest::newRow("button") << "b_eins" << QAccessible::Button << false << false << false << true << false
                                << false;
        QTest::newRow("label") << "l_text" << QAccessible::StaticText << false << true << false << false
                               << false << false;
    }

    void rolesStatesAndInterfaces()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(bool, editable);
        QFETCH(bool, readOnly);
        QFETCH(bool, disabled);
        QFETCH(bool, focusable);
        QFETCH(bool, hasText);
        QFETCH(bool, hasValue);
        QObject *object = control == form->objectName() ? form.get() : form->findChild<QWidget *>(control);
        QVERIFY(object);
        QAccessibleInterface *interface = accessible(object);
        QCOMPARE(interface->role(), role);
        const QAccessible::State state = interface->state();
        QCOMPARE(bool(state.editable), editable);
        QCOMPARE(bool(state.readOnly), readOnly);
        QCOMPARE(bool(state.disabled), disabled);
        QCOMPARE(bool(state.focusable), focusable);
        QCOMPARE(interface->textInterface() != nullptr, hasText);
        QCOMPARE(interface->editableTextInterface() != nullptr, editable);
        QCOMPARE(interface->valueInterface() != nullptr, hasValue);
    }

    void theFormIsNamedByItsCaption()
    {
        QCOMPARE(accessible(form.get())->text(QAccessible::Name), "Steuerelemente");
        QVERIFY(accessible(form.get())->state().active);
    }

    // The arrows take no focus and are no children; their steps are the field's actions.
    void theArrowsAreNotInTheTreeButActionsOfTheField()
    {
        QAccessibleInterface *field = accessible(form->spe_1);
        QCOMPARE(field->childCount(), 0);
        const QPoint onUpArrow =
            form->spe_1->mapToGlobal(form->spe_1->findChild<QWidget *>("upArrow")->geometry().center());
        QCOMPARE(accessible(form.get())->childAt(onUpArrow.x(), onUpArrow.y())->object(), form->spe_1);

        QAccessibleActionInterface *actions = field->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(form->spe_1->text(), "2");
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(form->spe_1->text(), "1");
        QCOMPARE(form->calls, QStringList(3, "spe_1 change"));
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::increaseAction()),
                 QStringList{"Up"});
    }

    // ---- the value ----

    // The value is the field's own reading of its text, which the tests of the field and of the
    // run-time's conversion hold to every kind of text: one reading shows the wiring. The
    // interface's own part: the field's limits and step, a text above the limits reported as it
    // reads, not clamped into them, and the text left as it stands.
    void valueIsWhatTheTextReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("hexadecimal, as the field reads it") << "$10" << 16;
        QTest::newRow("above the range, not clamped") << "99999" << 99999;
    }

    void valueIsWhatTheTextReads()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        form->spe_1->setMinValue(7);
        pasteOver(form->spe_1, text);
        QAccessibleValueInterface *field = valueOf(form->spe_1);
        QCOMPARE(field->currentValue().toInt(), value);
        QCOMPARE(field->minimumValue().toInt(), 7);
        QCOMPARE(field->maximumValue().toInt(), 46340);
        QCOMPARE(field->minimumStepSize().toInt(), 1);
        QCOMPARE(accessible(form->spe_1)->textInterface()->text(0, -1), text);
        QCOMPARE(form->spe_1->text(), text);
    }

    // A value set through the interface is set with the field's setValue(), which the field's
    // tests hold to its limits: one value above them shows the wiring. The interface's own part
    // is the number it is given, from a field that shows 7: AT-SPI sends a double, which may be a
    // fraction, beyond 32 bits, or no number at all.
    void settingTheValueWorksLikeSetValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("above the range: clamped, as setValue clamps") << QVariant(99999) << "46340";
        QTest::newRow("a fraction, as AT-SPI sends numbers") << QVariant(12.6) << "13";
        QTest::newRow("beyond 32 bits") << QVariant(1e12) << "46340";
        QTest::newRow("far below") << QVariant(-1e300) << "0";
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "7";
        QTest::newRow("no number at all") << QVariant("zwölf") << "7";
    }

    void settingTheValueWorksLikeSetValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        form->spe_1->setValue(7);
        const QStringList changed = text == "7" ? QStringList{} : QStringList{"spe_1 change"};
        form->clearCalls();
        valueOf(form->spe_1)->setCurrentValue(value);
        QCOMPARE(form->spe_1->text(), text);
        QCOMPARE(form->calls, changed); // OnChange once for a real change
        valueOf(form->spe_1)->setCurrentValue(value);
        QCOMPARE(form->calls, changed); // and not for the same text again
    }

    // An error raised by a change handler behind the interface is shown, not thrown into Qt.
    void aFailingHandlerBehindTheValueShowsTheErrorBox()
    {
        form->failingText = "46340";
        const auto seen = pressOkOnNextBox();
        valueOf(form->spe_1)->setCurrentValue(99999);
        QVERIFY(seen->seen);
        QCOMPARE(seen->alert.childNames.filter("Zu viele Ziffern.").size(), 1);
        QCOMPARE(form->spe_1->text(), "46340");
    }

    // ---- the text ----

    void editingThroughTheInterfaceIsAUsersEdit()
    {
        QAccessibleEditableTextInterface *field = accessible(form->spe_1)->editableTextInterface();
        field->replaceText(0, 1, "42");
        field->insertText(2, "$"); // not filtered, like a paste
        field->deleteText(0, 1);
        QCOMPARE(form->spe_1->text(), "2$");
        QCOMPARE(form->calls, QStringList(3, "spe_1 change"));
        QTest::keyClick(form->spe_1, Qt::Key_Z, Qt::ControlModifier); // each is one step to undo
        QCOMPARE(form->spe_1->text(), "42$");
        accessible(form->spe_1)->setText(QAccessible::Value, "5");
        QCOMPARE(form->spe_1->text(), "5");
    }

    void aFailingHandlerBehindAnEditShowsTheErrorBox()
    {
        form->failingText = "9";
        const auto seen = pressOkOnNextBox();
        accessible(form->spe_1)->editableTextInterface()->replaceText(0, -1, "9");
        QVERIFY(seen->seen);
        QCOMPARE(form->spe_1->text(), "9");
    }

    // A screen reader still reads what a read-only or disabled field shows; a disabled one lets
    // no selection be made, as it lets none be made with the mouse.
    void readOnlyAndDisabledFieldsAreReadButNotEdited()
    {
        form->e_lesen->assignText("42");
        form->e_aus->assignText("43");
        form->clearCalls();
        QAccessibleInterface *readOnly = accessible(form->e_lesen);
        QAccessibleInterface *disabled = accessible(form->e_aus);
        QCOMPARE(readOnly->textInterface()->text(0, -1), "42");
        QCOMPARE(disabled->textInterface()->text(0, -1), "43");
        QCOMPARE(disabled->text(QAccessible::Value), "43");
        readOnly->setText(QAccessible::Value, "1");
        QCOMPARE(form->e_lesen->text(), "42");
        readOnly->textInterface()->setSelection(0, 0, 1);
        QCOMPARE(form->e_lesen->selectedText(), "4");
        disabled->textInterface()->setSelection(0, 0, 1);
        QVERIFY(!form->e_aus->hasSelectedText());
        QVERIFY(form->calls.isEmpty());
    }

    void textInterfaceReadsTheTextTheSelectionAndTheCursor()
    {
        pasteOver(form->spe_1, "12 345");
        QAccessibleTextInterface *text = accessible(form->spe_1)->textInterface();
        QCOMPARE(text->characterCount(), 6);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->selectionCount(), 0);
        text->setSelection(0, 1, 4);
        QCOMPARE(form->spe_1->selectedText(), "2 3");
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(1, 4));
        text->setCursorPosition(5);
        QCOMPARE(text->cursorPosition(), 5);
        QCOMPARE(text->selectionCount(), 0);

        QCOMPARE(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), "345");
        QCOMPARE(QPair(start, end), QPair(3, 6));
        QCOMPARE(text->textBeforeOffset(4, QAccessible::WordBoundary, &start, &end), " ");
        QCOMPARE(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), " ");
        QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), "5"); // the cursor's
        QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), "12 345");
        QCOMPARE(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), "");

        const QRect fourth = text->characterRect(4);
        QVERIFY(!fourth.isEmpty());
        QVERIFY(QRect(form->spe_1->mapToGlobal(QPoint()), form->spe_1->size()).contains(fourth));
        QVERIFY(text->characterRect(3).right() < fourth.left() + 1);
        QCOMPARE(text->offsetAtPoint(fourth.center() - QPoint(1, 0)), 4);
    }

    // ---- events ----

    void valueChangesAreReported_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QList<int>>("values");
        const auto click = [this](const char *arrow) {
            return Action(
                [=, this] { QTest::mouseClick(form->spe_1->findChild<QWidget *>(arrow), Qt::LeftButton); });
        };
        const auto key = [this](Qt::Key key) {
            return Action([=, this] { QTest::keyClick(form->spe_1, key); });
        };
        const auto type = [this](const char *typed) {
            return Action([=, this] {
                form->spe_1->selectAll();
                QTest::keyClicks(form->spe_1, typed);
            });
        };
        const auto paste = [this](const char *text) {
            return Action([=, this] { pasteOver(form->spe_1, text); });
        };
        QTest::newRow("up arrow") << "0" << click("upArrow") << QList<int>{1};
        QTest::newRow("down arrow at 0: no change") << "0" << click("downArrow") << QList<int>{};
        QTest::newRow("Up key") << "5" << key(Qt::Key_Up) << QList<int>{6};
        QTest::newRow("Down key") << "5" << key(Qt::Key_Down) << QList<int>{4};
        QTest::newRow("Up key at 46340: no change") << "46340" << key(Qt::Key_Up) << QList<int>{};
        QTest::newRow("typing") << "5" << type("12") << QList<int>{1, 12};
        QTest::newRow("the same value in another text") << "5" << paste("$5") << QList<int>{};
        QTest::newRow("paste") << "5" << paste("$10") << QList<int>{16};
        QTest::newRow("set through the interface")
            << "5" << Action([this] { valueOf(form->spe_1)->setCurrentValue(99999); }) << QList<int>{46340};
    }

    void valueChangesAreReported()
    {
        REQUIRE_EVENTS();
        QFETCH(QString, start);
        QFETCH(Action, action);
        QFETCH(QList<int>, values);
        pasteOver(form->spe_1, start);
        valueEvents.clear();
        action();
        QCOMPARE(valueEvents, values);
    }

    // ---- announcements ----

    // What the program writes into a field the user cannot edit is presented where the focus is
    // not, every time, the same text again too; an empty text withdraws it. A change of the field
    // that has the focus, which a screen reader reads there, withdraws it too. What the program
    // writes into an editable field is presented only while the field has no focus, after the
    // field's label where it has one. Steps: a text to assign, "focus" to give the field the
    // focus, "label" to make l_text the field's label. Presented: what the events told, in order;
    // heard: what the notification shows at the end (see announced()).
    void whatTheProgramWritesWhereTheFocusIsNotIsAnnounced_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("presented");
        QTest::addColumn<QString>("heard");
        QTest::newRow("read-only") << "e_lesen" << QStringList{"42"} << QStringList{"shown 42"} << "42";
        QTest::newRow("disabled") << "e_aus" << QStringList{"43"} << QStringList{"shown 43"} << "43";
        QTest::newRow("one result after another")
            << "e_lesen" << QStringList{"42", "360"} << QStringList{"shown 42", "shown 360"} << "360";
        QTest::newRow("the same result again")
            << "e_aus" << QStringList{"42", "42"} << QStringList{"shown 42", "shown 42"} << "42";
        QTest::newRow("emptied") << "e_lesen" << QStringList{"42", "", ""}
                                 << QStringList{"shown 42", "hidden"} << "(hidden)";
        QTest::newRow("empty from the start") << "e_lesen" << QStringList{""} << QStringList{} << "(none)";
        QTest::newRow("changed while focused") << "e_lesen" << QStringList{"42", "focus", "360"}
                                               << QStringList{"shown 42", "hidden"} << "(hidden)";
        QTest::newRow("the same text while focused")
            << "e_lesen" << QStringList{"focus", "42", "42"} << QStringList{"shown 42"} << "42";
        QTest::newRow("editable, focused") << "spe_1" << QStringList{"42", ""} << QStringList{} << "(none)";
        QTest::newRow("editable, without the focus")
            << "spe_2" << QStringList{"42"} << QStringList{"shown 42"} << "42";
        QTest::newRow("editable, labelled")
            << "spe_2" << QStringList{"label", "0"} << QStringList{"shown Ergebnis : 0"} << "Ergebnis : 0";
        QTest::newRow("editable, the same text again")
            << "spe_2" << QStringList{"label", "0", "0"}
            << QStringList{"shown Ergebnis : 0", "shown Ergebnis : 0"} << "Ergebnis : 0";
        QTest::newRow("editable, focused, labelled")
            << "spe_2" << QStringList{"label", "focus", "7", "7"} << QStringList{} << "(none)";
    }

    void whatTheProgramWritesWhereTheFocusIsNotIsAnnounced()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, presented);
        QFETCH(QString, heard);
        auto *edit = form->findChild<TCustomEdit *>(field);
        QVERIFY(edit);
        for (const QString &step : steps) {
            if (step == "focus") {
                edit->setFocus();
                QTRY_VERIFY(edit->hasFocus());
                continue;
            }
            if (step == "label") {
                form->l_text->setBuddy(edit);
                continue;
            }
            QWidget *focused = QApplication::focusWidget();
            edit->assignText(step);
            QCOMPARE(QApplication::focusWidget(), focused);
        }
        QCOMPARE(announced(form.get()), heard);
        if (QAccessible::isActive())
            QCOMPARE(announcements, presented);
    }

    // A reader that keeps what it was told (Orca keeps names and states) hears of the notification
    // and its line as they come and change: the notification made before the line it holds; the
    // line renamed for a new text, not for the same one; for every text the line shown and then
    // the notification, and both hidden, in that order, when the text is withdrawn. The line is
    // a read-only text.
    void theNotificationAndItsLineTellEachChangeInOrder()
    {
        REQUIRE_EVENTS();
        for (const char *text : {"42", "360", "360", ""})
            form->e_lesen->assignText(text);
        QCOMPARE(notificationEvents,
                 (QStringList{"notification created", "line created", "line shown", "notification shown",
                              "line renamed 360", "line shown", "notification shown", "line shown",
                              "notification shown", "line hidden", "notification hidden"}));
        const Announcement *notification = Announcement::of(form.get());
        QVERIFY(notification);
        QAccessibleInterface *line = accessible(notification->line);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QVERIFY(line->state().readOnly);
        QVERIFY(line->state().invisible);
    }

    // What the handlers of one event announce is told once they have run, as one: the last text
    // of each field, in the order the fields came; a field that withdraws withdraws its own.
    void whatOneEventAnnouncesIsToldAsOne()
    {
        form->l_text->setBuddy(form->spe_2);
        form->e_lesen->assignText("42");
        QString heardMeanwhile;
        Application->dispatch(
            [this, &heardMeanwhile](QObject *) {
                form->e_lesen->assignText(""); // the result goes
                form->spe_2->assignText("7");
                // a nested handler, as OnChange runs within a click
                Application->dispatch([this](QObject *) { form->e_aus->assignText("1"); }, form->e_aus);
                form->e_aus->assignText("2");
                form->e_lesen->assignText("");
                heardMeanwhile = announced(form.get());
            },
            form->b_eins);
        QCOMPARE(heardMeanwhile, "42");
        QCOMPARE(announced(form.get()), "Ergebnis : 7, 2");
        Application->dispatch([this](QObject *) { form->e_lesen->assignText(""); }, form->b_eins);
        QCOMPARE(announced(form.get()), "(hidden)");
        if (QAccessible::isActive())
            QCOMPARE(announcements, (QStringList{"shown 42", "shown Ergebnis : 7, 2", "hidden"}));
    }

    // What a field announces is built only for an assistive technology that listens: without
    // one, the form gets no object for it, whatever its fields are told.
    void nothingIsAnnouncedWhileNoAssistiveTechnologyListens()
    {
        if (QAccessible::isActive())
            QSKIP("Qt's bridge listens here, as for a screen reader; checked offscreen");
        QAccessible::setActive(false); // as a screen reader that ends switches it off
        const auto listeningAgain = qScopeGuard([] { QAccessible::setActive(true); });
        form->l_text->setBuddy(form->spe_2);
        const QObjectList before = form->children();
        form->e_lesen->assignText("42");
        form->e_aus->assignText("43");
        form->spe_2->assignText("7");
        QCOMPARE(form->children(), before);
        QCOMPARE(announced(form.get()), "(none)");
    }

    // ---- names ----

    // A field is named by its label's text, as Qt names a field after its buddy, and keeps the
    // label relation; a field without a label keeps the name it is given.
    void aFieldIsNamedByItsLabel_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("operand field") << "spe_2";
        QTest::newRow("read-only edit") << "e_lesen";
        QTest::newRow("disabled edit") << "e_aus";
    }

    void aFieldIsNamedByItsLabel()
    {
        QFETCH(QString, field);
        auto *edit = form->findChild<TCustomEdit *>(field);
        edit->setAccessibleName("Zweiter");
        QCOMPARE(accessible(edit)->text(QAccessible::Name), "Zweiter");
        QVERIFY(accessible(edit)->relations(QAccessible::Label).isEmpty());
        edit->setAccessibleName(QString());
        form->l_text->setBuddy(edit);
        QCOMPARE(accessible(edit)->text(QAccessible::Name), "Ergebnis :  ");
        const auto labels = accessible(edit)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), form->l_text);
        QCOMPARE(labels.first().first->text(QAccessible::Name), "Ergebnis :  ");
        QCOMPARE(accessible(edit)->text(QAccessible::Value), edit->text());
    }

    // ---- the focus ----

    // Tab into an empty field the user cannot edit reports the focus and nothing else: a
    // selection or caret reported first would be taken by Orca for the focus move, and nothing
    // spoken. With a text, Tab selects it, as in any field.
    void tabIntoAnEmptyReadOnlyFieldReportsOnlyTheFocus()
    {
        REQUIRE_EVENTS();
        watchedField = form->e_lesen;
        form->b_eins->setFocus();
        QTRY_VERIFY(form->b_eins->hasFocus());
        fieldEvents.clear();
        QTest::keyClick(form->b_eins, Qt::Key_Tab);
        QTRY_VERIFY(form->e_lesen->hasFocus());
        QCOMPARE(fieldEvents, QStringList{"focus"});

        form->e_lesen->assignText("42");
        form->b_eins->setFocus();
        QTRY_VERIFY(form->b_eins->hasFocus());
        fieldEvents.clear();
        QTest::keyClick(form->b_eins, Qt::Key_Tab);
        QTRY_VERIFY(form->e_lesen->hasFocus());
        QCOMPARE(form->e_lesen->selectedText(), "42");
        QVERIFY(fieldEvents.contains("selection"));
    }

    // A context menu opened by a key tells of itself and then of its first item that can be
    // chosen, as where the focus is: a screen reader speaks both at once. Opened by the mouse, it
    // tells of itself alone, and the first item is heard after Down.
    void aMenuOpenedByAKeyTellsOfItsFirstItem_data()
    {
        QTest::addColumn<QKeySequence>("key"); // none for a right click
        QTest::addColumn<QStringList>("told");
        QTest::newRow("Menu key") << QKeySequence(Qt::Key_Menu) << QStringList{"menu", "focus Cut"};
        QTest::newRow("Shift+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10)
                                   << QStringList{"menu", "focus Cut"};
        QTest::newRow("right click") << QKeySequence() << QStringList{"menu"};
    }

    void aMenuOpenedByAKeyTellsOfItsFirstItem()
    {
        REQUIRE_EVENTS();
        QFETCH(QKeySequence, key);
        QFETCH(QStringList, told);
        form->spe_1->setFocus(Qt::OtherFocusReason);
        form->spe_1->selectAll(); // Cut comes first that can be chosen, after Undo and Redo
        menuEvents.clear();
        QMenu *menu =
            key.isEmpty() ? openContextMenu(form->spe_1) : openContextMenuByKey(form->spe_1, key[0]);
        QVERIFY(menu);
        // The first item is made active once the menu's window has the focus.
        QTRY_COMPARE(menuEvents, told);
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // The notification is the form's last child once there is one, after the controls, which
    // keep their places; it takes no focus, and shows while its text stands.
    void theNotificationIsInTheTreeAfterTheControls()
    {
        QAccessibleInterface *window = accessible(form.get());
        const int controls = window->childCount();
        QAccessibleInterface *firstControl = window->child(0);
        QAccessibleInterface *lastControl = window->child(controls - 1);
        form->e_lesen->assignText("42");
        QCOMPARE(window->childCount(), controls + 1);
        QAccessibleInterface *notification = window->child(controls);
        QVERIFY(notification);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(window->indexOfChild(notification), controls);
        QCOMPARE(notification->parent(), window);
        QCOMPARE(window->child(0), firstControl);
        QCOMPARE(window->indexOfChild(lastControl), controls - 1);
        QVERIFY(!notification->state().invisible);
        QVERIFY(!notification->state().focusable);

        // Its text is in the one line inside it, a label, which Orca brailles; the notification
        // itself has no name, which Orca would take for the line and braille nothing.
        QCOMPARE(notification->text(QAccessible::Name), "");
        QCOMPARE(notification->childCount(), 1);
        QAccessibleInterface *line = notification->child(0);
        QVERIFY(line);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), "42");
        QCOMPARE(line->parent(), notification);
        QCOMPARE(notification->indexOfChild(line), 0);
        QCOMPARE(line->childCount(), 0);
        QVERIFY(!line->state().invisible);
        QVERIFY(!line->state().focusable);

        form->e_lesen->assignText("");
        QVERIFY(notification->state().invisible);
        QVERIFY(line->state().invisible);
        QCOMPARE(line->text(QAccessible::Name), "42");
        form->e_aus->assignText("7");
        QCOMPARE(window->childCount(), controls + 1);
        QCOMPARE(line->text(QAccessible::Name), "7");
        QVERIFY(!notification->state().invisible);
        QVERIFY(!line->state().invisible);
    }

    // ---- the error box ----

    void theErrorBoxIsAModalAlertWithTheFocusOnOk()

    {
        const auto seen = pressOkOnNextBox();
        shell::showErrorBox(std::runtime_error("Division by zero"));
        QVERIFY(seen->seen);
        QCOMPARE(seen->alert.role, QAccessible::AlertMessage);
        QVERIFY(seen->alert.state.modal);
        // Named by its title and its message, which Orca then speaks once and brailles.
        QCOMPARE(seen->alert.name, Application->title() + ": Division by zero.");
        QVERIFY(seen->alert.childNames.contains("Division by zero."));
        QCOMPARE(seen->alert.focusName, "OK");
        QVERIFY(seen->alert.focusOnOk);
    }
};

ZAHLIX_TEST_MAIN(AccessibilityTest, shell::showErrorBox, installAccessibleInterfaces)

#include "tst_accessibility.moc"
