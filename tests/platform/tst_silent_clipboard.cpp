// Pasting from a clipboard whose owner never answers, as a hung program that had copied
// something: each request to it keeps the window waiting until Qt gives up on it (five seconds
// each), so a paste asks once, and then leaves the field as it was, and the context menu asks
// nothing as it opens. The owner is an X client of
// its own (support/silent_clipboard_owner), which tells what it was asked. On X11 only.

#include "application.h"
#include "controls_form.h"
#include "error_box.h"
#include "support/context_menu.h"
#include "support/modal_box.h"
#include "support/test_main.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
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

} // namespace

class SilentClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ControlsForm> form;
    std::unique_ptr<QProcess> owner;
    QString told; // what the owner said so far

    // What the owner was asked since the last call, in order. Qt's requests go over its one
    // connection to the X server, which passes them on in order: one more of the test's own sent
    // behind them, over the same connection, tells when all are in.
    QStringList newRequests()
    {
        xcb_connection_t *x = connection();
        xcb_convert_selection(x, xcb_window_t(form->winId()), atom("CLIPBOARD"), atom("ZAHLIX_END"),
                              atom("ZAHLIX_END"), XCB_CURRENT_TIME);
        xcb_flush(x);
        const QString end = QStringLiteral("request CLIPBOARD ZAHLIX_END\n");
        const bool ended = QTest::qWaitFor([&] {
            told += QString::fromUtf8(owner->readAllStandardOutput());
            return told.contains(end);
        });
        if (!ended)
            return {QStringLiteral("(the owner said no more: \"%1\")").arg(told)};
        QStringList requests = told.left(told.indexOf(end)).split(u'\n', Qt::SkipEmptyParts);
        told = told.mid(told.indexOf(end) + end.size());
        return requests;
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
        owner = std::make_unique<QProcess>();
        owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        owner->start(QStringLiteral(SILENT_CLIPBOARD_OWNER), {});
        QVERIFY2(owner->waitForStarted(), qPrintable(owner->errorString()));
        QVERIFY2(owner->waitForReadyRead(30000) && owner->readLine() == "owner\n",
                 "the owner did not take the clipboard");
        QCOMPARE(newRequests(), QStringList());
    }

    void cleanup()
    {
        forgetAwaitedBoxes();
        owner.reset(); // killed, and waited for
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
        TSpinEdit *field = form->spe_1;
        form->spe_2->setFocus(Qt::OtherFocusReason);
        field->setText("77");
        field->setFocus(Qt::OtherFocusReason); // which selects the whole text
        form->clearCalls();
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
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        }
        QVERIFY(paste);
        QVERIFY2(paste->isEnabled(), "Paste is not offered");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QCOMPARE(newRequests(), QStringList{"request CLIPBOARD TARGETS"});
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(field->text(), "77");
        QCOMPARE(field->selectedText(), "77");
        QVERIFY(form->calls.isEmpty());
    }
};

ZAHLIX_TEST_MAIN(SilentClipboardTest, shell::showErrorBox, nullptr)

#include "tst_silent_clipboard.moc"
