// The shell's error display, driven through a real form: a handler fails, the real message box
// appears, OK closes it, and the program goes on where it was. On X11 the windows have frames
// with a caption, as a window manager gives them; offscreen their frames are as wide all round.

#include "application.h"
#include "error_box.h"
#include "failing_form.h"
#include "support/modal_box.h"
#include "support/test_main.h"

#include <filesystem>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <system_error>
#include <unistd.h>
#if ZAHLIX_X11_FRAMES
#include "support/x11_frames.h"
#endif

namespace {

// A window manager's frame: a caption above, a thin border on the other sides.
constexpr QMargins captionFrame(4, 24, 4, 4);

// A style that is the application's, but for whether a dialog's buttons have icons.
class ButtonIconsStyle : public QProxyStyle {
public:
    ButtonIconsStyle(const QString &base, bool icons) : QProxyStyle(base), icons_(icons) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return icons_;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    bool icons_;
};

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

    FailingForm *form = nullptr;
    QPoint home; // where the window stands between the tests

private slots:

    void initTestCase()
    {
        bool framed = false;
#if ZAHLIX_X11_FRAMES
        if (QGuiApplication::platformName() == "xcb") {
            QVERIFY2(giveWindowsFrames(captionFrame), "Qt took in no window frames");
            framed = true;
        }
#endif
        Application->createForm(form);
        form->move(40, 40); // away from the middle of the screen, where a box of no window opens
        form->show();
        form->activateWindow(); // as a window manager does with a new window
        QVERIFY(QTest::qWaitForWindowActive(form));
        if (framed)
            QTRY_COMPARE(form->frameGeometry(), form->geometry().marginsAdded(captionFrame));
        home = form->pos();
    }

    void init()
    {
        forgetAwaitedBoxes();
        form->edit->clear();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup()
    {
        form->move(home);
    }

    void fullStop_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("Division by zero") << QByteArray("Division by zero.");
        QTest::newRow("full stop") << QByteArray("Done.") << QByteArray("Done.");
        QTest::newRow("exclamation mark") << QByteArray("Stop!") << QByteArray("Stop!");
        QTest::newRow("question mark") << QByteArray("Why?") << QByteArray("Why?.");
        QTest::newRow("colon") << QByteArray("Note:") << QByteArray("Note:.");
        QTest::newRow("digit") << QByteArray("Error 7") << QByteArray("Error 7.");
        QTest::newRow("closing parenthesis") << QByteArray("(see above)") << QByteArray("(see above)");
        QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
        QTest::newRow("blank") << QByteArray("a ") << QByteArray("a ");
        QTest::newRow("hyphen, just below the stop") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("slash, just above the stop") << QByteArray("a/") << QByteArray("a/.");
        QTest::newRow("byte 128") << QByteArray("a\x80") << QByteArray("a\x80.");
        QTest::newRow("non-ASCII letter") << QByteArray("Maß") << QByteArray("Maß.");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void fullStop()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(shell::errorBoxText(message.toStdString())), shown);
    }

    void failingHandlerShowsTheBoxAndTheLoopGoesOn()
    {
        qint64 firstOkIcon = 0;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const auto box = pressOkOnNextBox();
            QTest::mouseClick(form->divideButton, Qt::LeftButton);
            QVERIFY2(box->seen, "no error box appeared");
            QCOMPARE(box->title, "tst_error_box");
            QCOMPARE(box->text, "Division by zero.");
            QCOMPARE(box->copied, "tst_error_box\nDivision by zero.\n");
            QCOMPARE(box->icon, QMessageBox::Critical);
            QCOMPARE(box->buttonCount, 1);
            QVERIFY(box->hasOk);
            QCOMPARE(box->modality, Qt::ApplicationModal);
            // A dialog of the window, opened centred over it.
            QCOMPARE(box->parent, form);
            const QPoint offCentre = box->frame.center() - form->frameGeometry().center();
            QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
                     qPrintable(QStringLiteral("the box is off the window's centre by %1,%2")
                                    .arg(offCentre.x())
                                    .arg(offCentre.y())));
            // The stop icon at its style's size, in as many pixels as the screen shows there.
            const int iconSize = form->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
            QCOMPARE(box->iconPixmap.deviceIndependentSize(), QSizeF(iconSize, iconSize));
            QCOMPARE(box->iconPixmap.devicePixelRatio(), box->devicePixelRatio);
            // Where the OK button has an icon, every box's button draws one and the same: a new
            // one for each box would leave its pixmaps behind in Qt's pixmap cache.
            if (attempt == 1)
                firstOkIcon = box->okIconKey;
            else
                QCOMPARE(box->okIconKey, firstOkIcon);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(form->isVisible());
            QVERIFY(form->edit->text().isEmpty()); // the handler stopped at its division
        }
        // The second box came before the window had its activation back from the first.
        QTRY_COMPARE(QApplication::activeWindow(), form);
        QCOMPARE(QApplication::focusWidget(), form->divideButton);
    }

    // The box's OK button looks as the style's own OK button does: with the style's OK icon where
    // the style gives a dialog's buttons icons (as on some desktops), and with none where it gives
    // them none (as Fusion, offscreen). Every box's button draws one and the same icon.
    void okButtonHasAnIconWhereTheStyleGivesOne_data()
    {
        QTest::addColumn<bool>("icons");
        QTest::newRow("a style whose buttons have no icons") << false;
        QTest::newRow("a style whose buttons have icons") << true;
    }

    void okButtonHasAnIconWhereTheStyleGivesOne()
    {
        QFETCH(bool, icons);
        const QString desktops = QApplication::style()->name();
        auto restore = qScopeGuard([&] { QApplication::setStyle(desktops); });
        QApplication::setStyle(new ButtonIconsStyle(desktops, icons));
        qint64 firstIcon = 0;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            bool seen = false;
            QImage shown;    // the OK button's icon, as the button draws it
            QImage standard; // the style's OK icon
            qint64 iconKey = 0;
            onNextBox([&](QMessageBox *box) {
                seen = true;
                QAbstractButton *ok = box->button(QMessageBox::Ok);
                if (!ok) {
                    box->reject();
                    return;
                }
                if (!ok->icon().isNull()) {
                    shown = ok->icon().pixmap(ok->iconSize()).toImage();
                    iconKey = ok->icon().cacheKey();
                }
                standard = box->style()
                               ->standardIcon(QStyle::SP_DialogOkButton, nullptr, ok)
                               .pixmap(ok->iconSize())
                               .toImage();
                ok->click();
            });
            QTest::mouseClick(form->divideButton, Qt::LeftButton);
            QVERIFY2(seen, "no error box appeared");
            if (!icons) {
                QVERIFY2(shown.isNull(),
                         "the style gives a dialog's buttons no icon, and the box's OK button has one");
                continue;
            }
            QVERIFY2(!shown.isNull(),
                     "the style gives a dialog's buttons icons, and the box's OK button has none");
            QVERIFY2(shown == standard, "the box's OK button has another icon than the style's OK icon");
            if (attempt == 1)
                firstIcon = iconKey;
            else
                QVERIFY2(iconKey == firstIcon,
                         "the second box's OK button has an icon of its own, whose pixmaps stay cached");
        }
    }

    // The box opens centred on the window, frame on frame, and stays within the screen's
    // available area: where the window stands mostly beyond an edge, the box stands at that edge,
    // along it still centred on the window.
    void boxIsCentredOnTheWindowWithinTheScreen_data()
    {
        QTest::addColumn<Qt::Edges>("beyond"); // the edges the window stands mostly beyond
        QTest::newRow("in the middle") << Qt::Edges();
        QTest::newRow("left") << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("right") << Qt::Edges(Qt::RightEdge);
        QTest::newRow("top") << Qt::Edges(Qt::TopEdge);
        QTest::newRow("bottom") << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("top left") << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("bottom right") << (Qt::BottomEdge | Qt::RightEdge);
    }

    void boxIsCentredOnTheWindowWithinTheScreen()
    {
        QFETCH(Qt::Edges, beyond);
        const QRect area = form->screen()->availableGeometry();
        const int inView = 40; // of the window's frame, beyond an edge
        QRect window = form->frameGeometry();
        window.moveCenter(area.center());
        if (beyond & Qt::LeftEdge)
            window.moveRight(area.left() + inView - 1);
        if (beyond & Qt::RightEdge)
            window.moveLeft(area.right() - inView + 1);
        if (beyond & Qt::TopEdge)
            window.moveBottom(area.top() + inView - 1);
        if (beyond & Qt::BottomEdge)
            window.moveTop(area.bottom() - inView + 1);
        form->move(window.topLeft());
        QTRY_COMPARE(form->frameGeometry(), window);

        const auto box = pressOkOnNextBox();
        QTest::mouseClick(form->divideButton, Qt::LeftButton);
        QVERIFY2(box->seen, "no error box appeared");
        const QRect &frame = box->frame;
        const QString seen =
            QStringLiteral("box %1, window %2 (client area %3), screen area %4")
                .arg(describe(frame), describe(window), describe(form->geometry()), describe(area));
        QVERIFY2(area.contains(frame), qPrintable("the box is off the screen: " + seen));
        const QPoint offCentre = frame.center() - window.center();
        if (beyond & Qt::LeftEdge)
            QVERIFY2(frame.left() == area.left(), qPrintable("the box is not at the left edge: " + seen));
        else if (beyond & Qt::RightEdge)
            QVERIFY2(frame.right() == area.right(), qPrintable("the box is not at the right edge: " + seen));
        else
            QVERIFY2(qAbs(offCentre.x()) <= 1, qPrintable("the box is off the window's centre: " + seen));
        if (beyond & Qt::TopEdge)
            QVERIFY2(frame.top() == area.top(), qPrintable("the box is not at the top edge: " + seen));
        else if (beyond & Qt::BottomEdge)
            QVERIFY2(frame.bottom() == area.bottom(),
                     qPrintable("the box is not at the bottom edge: " + seen));
        else
            QVERIFY2(qAbs(offCentre.y()) <= 1, qPrintable("the box is off the window's centre: " + seen));
    }

    void windowAndFocusComeBackAfterTheBox()
    {
        form->edit->setFocus(Qt::OtherFocusReason);
        const auto box = pressOkOnNextBox();
        QTest::keyClick(form->edit, Qt::Key_A); // the edit's change handler fails
        QVERIFY(box->seen);
        // Shown as plain text, markup and all, with its full stop.
        QCOMPARE(box->text, QString(FailingForm::editFailure) + '.');
        QCOMPARE(box->textFormat, Qt::PlainText);
        QTRY_COMPARE(QApplication::activeWindow(), form);
        QCOMPARE(QApplication::focusWidget(), form->edit);
        QCOMPARE(form->edit->text(), "a");
    }

    void mouseGrabIsReleasedBeforeTheBox()
    {
        form->edit->grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), form->edit);
        const auto box = pressOkOnNextBox();
        QTest::keyClick(form->divideButton, Qt::Key_Space);
        QVERIFY(box->seen);
        QCOMPARE(box->mouseGrabber, nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // The whole program, started through a link of another name, takes its title from its file
    // and shows it in the error box, in the task bar and in the accessible tree. How a file name
    // becomes the title is the application's (tst_application); here one name shows the way it
    // takes, and names that are not UTF-8, which only a real file has: their other bytes are
    // shown as U+FFFD.
    void programShowsTheTitleOfItsFile_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("ZAHLIX2.EXE") << QByteArray("ZAHLIX2.EXE") << "Zahlix2";
        QTest::newRow("not UTF-8") << QByteArray("ZAHL\xffIX2") << QStringLiteral("Zahl\uFFFDix2");
        QTest::newRow("not UTF-8, after a dot") << QByteArray(".\xff") << QStringLiteral(".\uFFFD");
    }

    void programShowsTheTitleOfItsFile()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, title);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::filesystem::path program =
            std::filesystem::path(QFile::encodeName(folder.path()).toStdString()) / fileName.toStdString();
        std::filesystem::copy_file(TITLE_PROGRAM, program);

        // QTemporaryDir removes what it can name, and a name that is not UTF-8 it cannot: the copy
        // goes by its bytes, before the folder goes.
        struct RemovedAtEnd {
            std::filesystem::path file;

            ~RemovedAtEnd()
            {
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
        } removedAtEnd{program};

        const QString link = folder.filePath(QStringLiteral("link"));
        std::filesystem::create_symlink(program, QFile::encodeName(link).toStdString());

        QProcess process;
        process.start(link, {});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.value(0), title); // the box's title
        QCOMPARE(lines.value(1), title); // the task-bar name
        QCOMPARE(lines.value(2),
                 title + ": Division by zero."); // the box's accessible name, with its message
    }

    // Qt's own options on the command line change nothing: the programs read no command line.
    void programReadsNoCommandLine()
    {
        QProcess process;
        process.start(QStringLiteral(CLOSING_PROGRAM),
                      {"-qwindowtitle", "Hallo", "-qwindowgeometry", "300x200+0+0"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.value(0), "Fenster"); // the caption and size the window was given
        QCOMPARE(lines.value(1), "240x120");
    }

    // A launcher or a service manager may start a program with standard streams closed. It shows
    // its window and ends as ever. (With standard error closed, Qt's X11 connection took its
    // descriptor, and the warning that XDG_RUNTIME_DIR is not set went into the X stream: the
    // program waited for a reply for ever.)
    void programStartsWithStandardStreamsClosed_data()
    {
        QTest::addColumn<int>("closed"); // the descriptors, as bits
        QTest::newRow("standard input") << 0b001;
        QTest::newRow("standard output") << 0b010;
        QTest::newRow("standard error") << 0b100;
        QTest::newRow("all three") << 0b111;
    }

    void programStartsWithStandardStreamsClosed()
    {
        QFETCH(int, closed);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([closed] {
            for (int descriptor = 0; descriptor <= 2; ++descriptor) {
                if (closed & (1 << descriptor))
                    ::close(descriptor);
            }
        });
        process.start(QStringLiteral(CLOSING_PROGRAM), {});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        if (!process.waitForFinished(15000)) { // a bound for a loaded machine: it ends in a second
            process.kill();
            process.waitForFinished();
            QFAIL("the program showed no window and did not end within 15 s");
        }
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0); // once its window was shown and closed
        if (!(closed & 0b010))
            QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).section('\n', 0, 0), "Fenster");
    }

    // Inside the program, each standard stream left closed is open on /dev/null, for reading and
    // writing, and what the program writes there goes nowhere; each stream given stays as it was
    // given (QProcess's pipes). A descriptor left closed, or taken by a file of the program's own
    // (its X connection, say), is told at once, without waiting for anything written into it.
    void closedStandardStreamsAreOpenOnDevNull_data()
    {
        programStartsWithStandardStreamsClosed_data();
        QTest::newRow("standard output and error") << 0b110;
    }

    void closedStandardStreamsAreOpenOnDevNull()
    {
        QFETCH(int, closed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString reportFile = folder.filePath(QStringLiteral("report"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A runtime folder of its own, fit for Qt, which then writes nothing as it starts.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([closed] {
            for (int descriptor = 0; descriptor <= 2; ++descriptor) {
                if (closed & (1 << descriptor))
                    ::close(descriptor);
            }
        });
        process.start(QStringLiteral(STREAMS_PROGRAM), {reportFile});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        if (!process.waitForFinished(15000)) { // a bound for a loaded machine: it ends in a second
            process.kill();
            process.waitForFinished();
            QFAIL("the program did not end within 15 s");
        }
        const QByteArray output = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        QFile report(reportFile);
        QVERIFY2(report.open(QIODevice::ReadOnly),
                 qPrintable(QStringLiteral("the program wrote no report; exit code %1, standard error: %2")
                                .arg(process.exitCode())
                                .arg(QString::fromUtf8(errors))));
        QStringList expected;
        for (int descriptor = 0; descriptor <= 2; ++descriptor)
            expected << QString::number(descriptor) + (closed & (1 << descriptor) ? " null" : " pipe");
        expected << "written";
        const QStringList told = QString::fromUtf8(report.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(told == expected, qPrintable(QStringLiteral("the program's descriptors: %1; expected %2")
                                                  .arg(told.join(", "), expected.join(", "))));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // What it wrote went to /dev/null where a stream was left closed (the report holds its own
        // lines alone), and into the pipe where one was given.
        if (closed & 0b010)
            QCOMPARE(output, QByteArray());
        else
            QCOMPARE(output, QByteArray("Ausgabe\n"));
        if (closed & 0b100)
            QCOMPARE(errors, QByteArray());
        else
            QVERIFY2(errors.contains("Fehler\n") && errors.contains("Warnung"), errors.constData());
    }
};

ZAHLIX_TEST_MAIN(ErrorBoxTest, shell::showErrorBox, nullptr)

#include "tst_error_box.moc"
