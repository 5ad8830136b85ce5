// The controls under a plain QApplication, with no application object of the platform's, as a
// test or another program may build them: what the user does runs their handlers all the same,
// and an error that a handler raises is written to the log and goes no further, into Qt or out of
// the program.

#include "application.h"
#include "button.h"
#include "exceptions.h"
#include "spin_edit.h"

#include <memory>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

// What a user does to the field and the button of a window.
using Action = void (*)(TSpinEdit *field, TButton *button);

} // namespace

Q_DECLARE_METATYPE(Action)

class WithoutApplicationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    TSpinEdit *field = nullptr;
    TButton *button = nullptr;
    QStringList calls; // "OnChange field" or "OnClick button", in order

    void record(const char *event, QObject *sender)
    {
        calls << QStringLiteral("%1 %2").arg(event, sender ? sender->objectName() : QStringLiteral("(none)"));
    }

private slots:

    void initTestCase() { QVERIFY2(!Application, "the test must run without the application object"); }

    void init()
    {
        window = std::make_unique<QWidget>();
        field = new TSpinEdit(window.get());
        field->setObjectName("field");
        field->setMaxValue(46340);
        field->setText("0");
        field->setGeometry(8, 8, 121, 24);
        button = new TButton(window.get());
        button->setObjectName("button");
        button->setGeometry(8, 40, 75, 25);
        field->OnChange = [this](QObject *sender) { record("OnChange", sender); };
        button->OnClick = [this](QObject *sender) { record("OnClick", sender); };
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->end(false);
        calls.clear();
    }

    void cleanup()
    {
        window.reset();
        field = nullptr;
        button = nullptr;
    }

    // Each way a user changes the field or clicks the button runs its handler, with the control
    // as the sender.
    void theHandlersRun_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("text");
        const QString change = "OnChange field";
        const QString click = "OnClick button";
        QTest::newRow("digits typed")
            << Action([](TSpinEdit *field, TButton *) { QTest::keyClicks(field, "12"); })
            << QStringList{change, change} << "012";
        QTest::newRow("stepped by Up")
            << Action([](TSpinEdit *field, TButton *) { QTest::keyClick(field, Qt::Key_Up); })
            << QStringList{change} << "1";
        QTest::newRow("clamped on leaving for the button") << Action([](TSpinEdit *field, TButton *button) {
            QTest::keyClicks(field, "99999");
            QTest::mouseClick(button, Qt::LeftButton);
        }) << QStringList(6, change) + QStringList{click} << "46340";
        QTest::newRow("the button pressed with Space") << Action([](TSpinEdit *, TButton *button) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }) << QStringList{click} << "0";
    }

    void theHandlersRun()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, expected);
        QFETCH(QString, text);
        action(field, button);
        QCOMPARE(calls, expected);
        QCOMPARE(field->text(), text);
    }

    // An error raised by a handler is written to the log, as no error display shows it; the
    // control carries on, and the next event runs the handler again.
    void anErrorOfAHandlerIsLoggedAndTheControlCarriesOn_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("a click") << Action(
            [](TSpinEdit *, TButton *button) { QTest::mouseClick(button, Qt::LeftButton); });
        QTest::newRow("a change typed")
            << Action([](TSpinEdit *field, TButton *) { QTest::keyClick(field, Qt::Key_5); });
    }

    void anErrorOfAHandlerIsLoggedAndTheControlCarriesOn()
    {
        QFETCH(Action, action);
        int runs = 0;
        const TNotifyEvent failing = [&runs](QObject *) {
            ++runs;
            throw runtime::EDivByZero();
        };
        field->OnChange = failing;
        button->OnClick = failing;
        for (int time = 1; time <= 2; ++time) {
            QTest::ignoreMessage(QtCriticalMsg,
                                 "Unshown error, as no application object shows it: Division by zero");
            action(field, button);
            QCOMPARE(runs, time);
        }
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    WithoutApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_without_application.moc"
