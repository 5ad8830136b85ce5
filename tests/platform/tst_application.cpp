// The application object: its title, its forms, its event loop and the guarded dispatch of
// event handlers. The error display here only records what reaches it.

#include "application.h"
#include "exceptions.h"
#include "support/test_main.h"

#include <new>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks how a program path becomes a title, how dispatch() calls a handler, and how the main form
// ends the event loop. An exception thrown in a dispatched handler comes back through
// recordError(), which appends its text to this list for the test to compare. The list and
// displayFails are shared by the whole file, and init() empties only the list before each test
// function and data row. Qt Test runs the slots in the order they are declared, so the test that
// terminates Application has to stay at the end.
std::vector<std::string> shownErrors;
// Makes recordError() throw instead of recording. A test that sets it must set it back, since
// init() leaves it alone.
bool displayFails = false;

void recordError(const std::exception &error)
{
    if (displayFails)
        throw std::bad_alloc();
    // The prefix shows that the exception arrives with its own type, not just as a std::exception
    // with the same text.
    if (dynamic_cast<const runtime::EDivByZero *>(&error))
        shownErrors.push_back("EDivByZero: " + std::string(error.what()));
    else
        shownErrors.push_back(error.what());
}

class CountingForm : public TForm {
public:
    int clicks = 0;
    // Kept only to compare addresses; the form does not own the sender.
    QObject *lastSender = nullptr;

    void countClick(QObject *sender)
    {
        ++clicks;
        lastSender = sender;
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:

    void init() { shownErrors.clear(); }

    void title_data()
    {
        QTest::addColumn<QString>("programPath");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "ZAHLIX2.EXE"
                                                   << "Zahlix2";
        // Everything from the first dot on goes, not just the last extension: "ZAHLIX2.OLD.EXE" is
        // cut to "ZAHLIX2", then lowered after its first letter.
        QTest::newRow("cut at the first dot") << "ZAHLIX2.OLD.EXE"
                                              << "Zahlix2";
        QTest::newRow("plain name") << "Zahlix2"
                                    << "Zahlix2";
        QTest::newRow("first keeps its case") << "zAHLIX1"
                                              << "zahlix1";
        QTest::newRow("path with folders") << "/usr/local/bin/ZAHLIX2"
                                           << "Zahlix2";
        // The folders must go before the dot is looked for, or the cut would fall inside
        // "zahlix-1.5".
        QTest::newRow("dot in a folder") << "/opt/zahlix-1.5/ZAHLIX1.BIN"
                                         << "Zahlix1";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/tmp/ÄRGER.EXE") << QString::fromUtf8("Ärger");
        // U+1D400 takes two UTF-16 units in a QString, so the first character must be kept as a
        // pair while "BC" becomes "bc".
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("/tmp/\U0001D400BC") << QString::fromUtf8("\U0001D400bc");
        // A name that the cut would leave empty keeps its file name as it stands.
        QTest::newRow("name starts with a dot") << "/home/u/.ZAHLIX"
                                                << ".ZAHLIX";
        QTest::newRow("dots and an extension") << "/home/u/.ZAHLIX2.EXE"
                                               << ".ZAHLIX2.EXE";
        QTest::newRow("only dots") << "/tmp/..."
                                   << "...";
        QTest::newRow("empty") << ""
                               << "";
    }

    void title()
    {
        QFETCH(QString, programPath);
        QFETCH(QString, title);
        QCOMPARE(applicationTitle(programPath), title);
    }

    void titleComesFromTheProgramFile()
    {
        QCOMPARE(Application->title(), "tst_application");
        QCOMPARE(QCoreApplication::applicationName(), Application->title()); // the window class
    }

    void handlerRunsWithItsSender()
    {
        CountingForm form;
        QObject sender;
        Application->dispatch(handler(&form, &CountingForm::countClick), &sender);
        QCOMPARE(form.clicks, 1);
        QCOMPARE(form.lastSender, &sender);
        Application->dispatch(TNotifyEvent(), &sender); // no handler attached: nothing happens
        QCOMPARE(form.clicks, 1);
        QVERIFY(shownErrors.empty());
    }

    void errorsOfHandlersReachTheDisplay()
    {
        Application->dispatch([](QObject *) { throw runtime::EDivByZero(); }, nullptr);
        Application->dispatch([](QObject *) { throw std::runtime_error("Not a runtime error"); }, nullptr);
        // An int has no what(), so the display gets the substitute text "Unknown error".
        Application->dispatch([](QObject *) { throw 42; }, nullptr);
        const std::vector<std::string> expected{"EDivByZero: Division by zero", "Not a runtime error",
                                                "Unknown error"};
        QCOMPARE(shownErrors, expected);
    }

    void failingDisplayDoesNotEscape()
    {
        displayFails = true;
        // Must come before the dispatch. Qt Test also fails the test if this message never
        // appears, so the line checks the fallback output as well.
        QTest::ignoreMessage(QtCriticalMsg, "Unshown error: Division by zero");
        Application->dispatch([](QObject *) { throw runtime::EDivByZero(); }, nullptr);
        displayFails = false;
    }

    // Runs last: it ends the application's event loop for good.
    void closingTheMainFormEndsTheLoop()
    {
        // createForm() sets these pointers, and the form created first becomes the main form.
        CountingForm *first = nullptr;
        CountingForm *second = nullptr;
        Application->createForm(first);
        Application->createForm(second);
        QCOMPARE(Application->mainForm(), first);
        // The main form's task-bar entry shows the application title.
        QCOMPARE(first->windowIconText(), Application->title());
        QVERIFY(second->windowIconText().isEmpty());

        bool ranInsideTheLoop = false;
        // Queued before run() because run() blocks until the loop ends. The captured locals stay
        // alive meanwhile, as this function is still waiting in run().
        QTimer::singleShot(0, Application, [&] {
            ranInsideTheLoop = true;
            second->show();
            second->close(); // another form closing ends nothing
            QVERIFY(!Application->terminated());
            first->windowHandle()->close(); // as the window system's close box does
        });
        Application->run();
        // A failed check inside the lambda returns only from the lambda, so the outcome is checked
        // again out here.
        QVERIFY(ranInsideTheLoop);
        QVERIFY(Application->terminated());
        QVERIFY(!first->isVisible());

        // Termination is final: running again returns at once.
        QTimer::singleShot(1000, Application, [] { QFAIL("run() entered the event loop again"); });
        // Returns well before the 1000 ms timer is due; a loop entered again would let it fire and
        // fail the test.
        Application->run();
    }
};

ZAHLIX_TEST_MAIN(ApplicationTest, recordError, nullptr)

#include "tst_application.moc"
