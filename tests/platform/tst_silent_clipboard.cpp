// Pasting from a clipboard whose owner misbehaves, as a hung or broken program that had copied
// something. A request to an owner that never answers keeps the window waiting until Qt gives up
// on it (five seconds each), so a paste asks once, the context menu asks nothing as it opens, and
// a paste that brings no text, however it failed, leaves the field as it was. The owner is an X
// client of its own (support/silent_clipboard_owner), which tells what it was asked. On X11 only.

#include "application.h"
#include "controls_form.h"
#include "error_box.h"
#include "support/context_menu.h"
#include "support/modal_box.h"
#include "support/test_main.h"

#include <cstdlib>
#include <memory>
#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *x = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The ten digits over and over, as the owner sends a text incrementally: its first length characters.
QString digits(qsizetype length)
{
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += QChar(char16_t(u'0' + (i + 1) % 10));
    return text;
}

} // namespace

class SilentClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsForm> form;
    std::unique_ptr<QProcess> owner;
    QString told; // what the owner said so far

    // Starts an owner that behaves as behaviour says (support/silent_clipboard_owner), and holds
    // until Qt knows of it: Qt keeps what it learnt of the last owner until it hears of the next.
    // Says why when it fails.
    bool takeClipboard(const QStringList &behaviour)
    {
        const auto failed = [](const QString &why) {
            qWarning("%s", qPrintable(why));
            return false;
        };
        QSet<QClipboard::Mode> changed;
        const QMetaObject::Connection watch = connect(QGuiApplication::clipboard(), &QClipboard::changed,
                                                      this, [&](QClipboard::Mode mode) { changed << mode; });
        owner = std::make_unique<QProcess>();
        owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        owner->start(QStringLiteral(SILENT_CLIPBOARD_OWNER), behaviour);
        if (!owner->waitForStarted())
            return failed(owner->errorString());
        if (!owner->waitForReadyRead(30000) || owner->readLine() != "owner\n")
            return failed("the owner did not take the clipboard");
        const bool heard = QTest::qWaitFor([&] { return changed.size() == 2; });
        disconnect(watch);
        if (!heard)
            return failed("Qt heard nothing of the new owner of the clipboard and the selection");
        if (const QStringList asked = newRequests(); !asked.isEmpty())
            return failed("the owner was asked before the test: " + asked.join(", "));
        return true;
    }

    // What the owner was asked since the last call, in order, and what else it told (that it
    // sent a whole text, that it exits). Qt's requests go over its one connection to the X
    // server, which passes them on in order: one more of the test's own sent behind them, over
    // the same connection, tells when all are in. An owner that has exited has told all.
    QStringList newRequests()
    {
        xcb_connection_t *x = connection();
        xcb_convert_selection(x, xcb_window_t(form->winId()), atom("CLIPBOARD"), atom("ZAHLIX_END"),
                              atom("ZAHLIX_END"), XCB_CURRENT_TIME);
        xcb_flush(x);
        const QString end = QStringLiteral("request CLIPBOARD ZAHLIX_END\n");
        const bool ended = QTest::qWaitFor([&] {
            told += QString::fromUtf8(owner->readAllStandardOutput());
            return told.contains(end) || owner->state() == QProcess::NotRunning;
        });
        if (!ended)
            return {QStringLiteral("(the owner said no more: \"%1\")").arg(told)};
        told += QString::fromUtf8(owner->readAllStandardOutput());
        const qsizetype cut = told.contains(end) ? told.indexOf(end) : told.size();
        QStringList requests = told.left(cut).split(u'\n', Qt::SkipEmptyParts);
        told = told.mid(cut + (told.contains(end) ? end.size() : 0));
        return requests;
    }

    // Gives the first operand field the text 77, wholly selected, as a paste over it finds it.
    TSpinEdit *selectedField()
    {
        TSpinEdit *field = form->spe_1;
        form->spe_2->setFocus(Qt::OtherFocusReason);
        field->setText("77");
        field->setFocus(Qt::OtherFocusReason); // which selects the whole text
        form->clearCalls();
        return field;
    }

private slots:

    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("the owner is an X client: on X11 only");
    }

    void init()
    {
        form = std::make_unique<ControlsForm>();
        form->show();
        form->activateWindow(); // as a window manager does with a new window
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        told.clear();
    }

    void cleanup()
    {
        forgetAwaitedBoxes();
        if (owner) {
            owner->kill();
            owner->waitForFinished();
            owner.reset();
        }
        form->hide();
        form.reset();
    }

    void pasteAsksTheOwnerOnceAndChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("asked");
        QTest::newRow("Ctrl+V") << "Ctrl+V"
                                << "request CLIPBOARD TARGETS";
        QTest::newRow("Shift+Insert") << "Shift+Insert"
                                      << "request CLIPBOARD TARGETS";
        QTest::newRow("Ctrl+Shift+Insert") << "Ctrl+Shift+Insert"
                                           << "request PRIMARY TARGETS";
        QTest::newRow("middle button") << "middle button"
                                       << "request PRIMARY TARGETS";
    }

    void pasteAsksTheOwnerOnceAndChangesNothing()
    {
        QFETCH(QString, way);
        QFETCH(QString, asked);
        QVERIFY(takeClipboard({"silent"}));
        TSpinEdit *field = form->spe_1;
        form->spe_2->setFocus(Qt::OtherFocusReason); // so that the focus comes back
        field->setText("77");
        form->clearCalls();
        if (way == "middle button") {
            QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, 13)); // focus, whole text, paste
        } else {
            field->setFocus(Qt::OtherFocusReason);
            if (way == "Ctrl+V")
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            else if (way == "Shift+Insert")
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            else
                QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(newRequests(), QStringList{asked});
        QCOMPARE(field->text(), "77");
        QCOMPARE(field->selectedText(), "77");
        QVERIFY(form->calls.isEmpty());
    }

    void contextMenuOpensAtOnceAndAsksNothing_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("right click") << false;
        QTest::newRow("Shift+F10") << true;
    }

    // The context menu asks the owner nothing as it opens, so that it opens at once, and offers
    // Paste in an editable field whatever the clipboard holds. Chosen, Paste asks as Ctrl+V
    // does: once.
    void contextMenuOpensAtOnceAndAsksNothing()
    {
        QFETCH(bool, byKey);
        QVERIFY(takeClipboard({"silent"}));
        TSpinEdit *field = selectedField();
        QElapsedTimer clock;
        clock.start();
        QMenu *menu = byKey ? openContextMenuByKey(field, QKeyCombination(Qt::ShiftModifier, Qt::Key_F10))
                            : openContextMenu(field);
        const qint64 opening = clock.elapsed();
        QVERIFY(menu);
        const QStringList asked = newRequests();
        // Qt gives up on a silent owner after 5 s: a menu that waited for it at all opens later.
        QVERIFY2(asked.isEmpty() && opening < 4000,
                 qPrintable(QStringLiteral("the menu opened after %1 ms, having asked the owner: %2")
                                .arg(opening)
                                .arg(asked.join(", "))));
        QAction *paste = menuAction(menu, "&Paste");
        QVERIFY2(paste->isEnabled(), "Paste is not offered");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QCOMPARE(newRequests(), QStringList{"request CLIPBOARD TARGETS"});
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(field->text(), "77");
        QCOMPARE(field->selectedText(), "77");
        QVERIFY(form->calls.isEmpty());
    }

    void pasteThatBringsNoTextChangesNothing_data()
    {
        QTest::addColumn<QStringList>("behaviour");
        QTest::addColumn<QStringList>("told");
        const QStringList asked{"request CLIPBOARD TARGETS", "request CLIPBOARD UTF8_STRING"};
        QTest::newRow("refused (property None)") << QStringList{"refuse"} << asked;
        QTest::newRow("not sent (Qt gives up)") << QStringList{"no-text"} << asked;
        QTest::newRow("empty") << QStringList{"empty"} << asked;
        QTest::newRow("INCR stops midway") << QStringList{"incr-stop", "3000000"} << asked;
        QTest::newRow("INCR owner exits midway")
            << QStringList{"incr-exit", "3000000"} << asked + QStringList{"exit"};
    }

    // An owner that offers a text and then sends none: Qt hands over an empty text then, which is
    // no text to paste over the selection. The field keeps its text and its selection, so that
    // typing still replaces it, and no change is reported.
    void pasteThatBringsNoTextChangesNothing()
    {
        QFETCH(QStringList, behaviour);
        QFETCH(QStringList, told);
        QVERIFY(takeClipboard(behaviour));
        TSpinEdit *field = selectedField();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(newRequests(), told);
        QVERIFY2(
            field->text() == "77" && field->selectedText() == "77",
            qPrintable(QStringLiteral("\"%1\", \"%2\" selected").arg(field->text(), field->selectedText())));
        QVERIFY2(form->calls.isEmpty(), qPrintable(form->calls.join(", ")));
    }

    void offeredTextIsPasted_data()
    {
        QTest::addColumn<QStringList>("behaviour");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("told");
        const QStringList asked{"request CLIPBOARD TARGETS", "request CLIPBOARD UTF8_STRING"};
        QTest::newRow("a text") << QStringList{"text", "4711"} << "4711" << asked;
        QTest::newRow("its first line") << QStringList{"text", "12\n34"} << "12" << asked;
        QTest::newRow("a text by its MIME type alone")
            << QStringList{"mime-text", "4711"} << "4711"
            << QStringList{"request CLIPBOARD TARGETS", "request CLIPBOARD text/plain;charset=utf-8"};
        // 3 MB sent a megabyte at a time; the field takes as much as it holds.
        QTest::newRow("a large text, by INCR")
            << QStringList{"incr", "3000000"} << digits(32767) << asked + QStringList{"sent 3000000 bytes"};
    }

    // What misbehaves must not cost the texts that come as they should.
    void offeredTextIsPasted()
    {
        QFETCH(QStringList, behaviour);
        QFETCH(QString, text);
        QFETCH(QStringList, told);
        QVERIFY(takeClipboard(behaviour));
        TSpinEdit *field = selectedField();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(newRequests(), told);
        QVERIFY2(field->text() == text, qPrintable(QStringLiteral("%1 characters: \"%2\"")
                                                       .arg(field->text().size())
                                                       .arg(field->text().left(40))));
        QCOMPARE(form->calls, QStringList{"spe_1 change"});
    }

    // An owner that offers a text and sends an integer: no text to paste. A known fault: Qt 6.4's
    // X11 clipboard reads the property that the owner sends whatever its type, and hands over its
    // bytes as the text (12345 as four bytes, "90" and two NULs), and nothing of Qt's own tells
    // the type. So the paste takes "90" for now; this fails once it does not, to be held to then.
    void dataOfAnotherTypeIsNoText()
    {
        QVERIFY(takeClipboard({"wrong-type"}));
        TSpinEdit *field = selectedField();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(newRequests(), (QStringList{"request CLIPBOARD TARGETS", "request CLIPBOARD UTF8_STRING"}));
        QEXPECT_FAIL("", "Qt 6.4 hands over the bytes of an X11 clipboard without their type", Abort);
        QVERIFY2(
            field->text() == "77" && field->selectedText() == "77",
            qPrintable(QStringLiteral("\"%1\", \"%2\" selected").arg(field->text(), field->selectedText())));
    }
};

ZAHLIX_TEST_MAIN(SilentClipboardTest, shell::showErrorBox, nullptr)

#include "tst_silent_clipboard.moc"
