// A seeded random soak of both calculator windows: thousands of user actions (keys, clicks,
// arrows, pastes of random and hostile texts, "Eingaben löschen", "Beenden"), with the window's
// invariants checked after every one of them:
//
// - while an operand text differs from what it was at the last operation, the result is empty;
// - a shown result is the last operation applied to the two values the fields read, as the
//   standard library computes it;
// - an operation reads both operands within their fields' minValue..maxValue, as the form data
//   sets them;
// - an operand field that was left holds a text that reads within its range, or does not convert;
// - the error box appears exactly when an operation divides by a zero second operand, and after
//   OK the window is as it was.
//
// Every button of a window needs a model in the table below; a window with a button that has none
// fails before the first action, naming the button.
//
// The seed is printed. ZAHLIX_SOAK_SEED replays a run; without it a run takes a fresh seed (the
// test suite gives a fixed one). ZAHLIX_SOAK_ACTIONS sets its length.

#include "application.h"
#include "button.h"
#include "edit.h"
#include "error_box.h"
#include "spin_edit.h"
#include "support/modal_box.h"
#include "support/test_main.h"
#include "text.h"
#include "window_design.h"
#include "zahlix_1u.h"
#include "zahlix_2u.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <random>

namespace {

unsigned seedFromEnvironment()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("ZAHLIX_SOAK_SEED").toUInt(&ok);
    return ok ? seed : std::random_device()();
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("ZAHLIX_SOAK_ACTIONS", &ok);
    return ok ? actions : 10000;
}

// What the soak knows of a button of the windows, by its name.
struct ButtonModel {
    QString name;
    // The result of its operation on the two operands, computed independently of the program:
    // 64-bit arithmetic and the standard library's gcd, taken to 32 bits where the program's
    // arithmetic wraps around. None for a button that computes nothing; the invariants check what
    // it does to the fields.
    std::function<std::int64_t(std::int64_t, std::int64_t)> operation;
    bool divides = false; // a zero second operand opens the error box instead
};

// A 64-bit value wrapped around to 32 bits, as two's complement does.
std::int64_t wrapped(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Every button of both windows, in the order the soak picks operations from. A product of large
// operands wraps around, and kgV divides that wrapped product by the ggT.
const QList<ButtonModel> buttonModels{
    {"b_plus", [](std::int64_t a, std::int64_t b) { return wrapped(a + b); }},
    {"b_mal", [](std::int64_t a, std::int64_t b) { return wrapped(a * b); }},
    {"b_div", [](std::int64_t a, std::int64_t b) { return a / b; }, true},
    {"b_mod", [](std::int64_t a, std::int64_t b) { return a % b; }, true},
    {"b_ggT", [](std::int64_t a, std::int64_t b) { return std::gcd(a, b); }, true},
    {"b_kgV", [](std::int64_t a, std::int64_t b) { return wrapped(a * b) / std::gcd(a, b); }, true},
    {"b_loesch", {}}, // "Eingaben löschen"
    {"b_ende", {}},   // "Beenden": the window closes and the soak opens it again
};

const ButtonModel *modelOf(const QString &button)
{
    for (const ButtonModel &model : buttonModels)
        if (model.name == button)
            return &model;
    return nullptr;
}

const QStringList operations = [] {
    QStringList names;
    for (const ButtonModel &model : buttonModels)
        if (model.operation)
            names += model.name;
    return names;
}();

// Empty when the soak has a model of each of these buttons, else which it has none of and what to
// do about it.
QString unmodelledButtons(const QStringList &buttons)
{
    QStringList unknown;
    for (const QString &name : buttons)
        if (!modelOf(name))
            unknown += name.isEmpty() ? QStringLiteral("(with no name)") : name;
    if (unknown.isEmpty())
        return {};
    return (unknown.size() == 1 ? QStringLiteral("the window has a button %1 that the soak has no model for: "
                                                 "add its operation")
                                : QStringLiteral("the window has buttons %1 that the soak has no model for: "
                                                 "add their operations"))
               .arg(unknown.join(", ")) +
           QStringLiteral(" to the soak's table in tests/calculators/tst_soak.cpp");
}

// The operation of a button; nothing when it divides by zero, or is no operation the soak knows.
std::optional<std::int64_t> reference(const QString &button, std::int64_t a, std::int64_t b)
{
    const ButtonModel *model = modelOf(button);
    if (!model || !model->operation || (model->divides && b == 0))
        return std::nullopt;
    return model->operation(a, b);
}

// The error box's text for a division by zero. The form data does not hold it and no helper of
// the tests does: the run-time's message with the full stop the error box adds.
const QString divisionByZero = QStringLiteral("Division by zero.");

bool inRange(const TSpinEdit *field, int value)
{
    return value >= field->minValue() && value <= field->maxValue();
}

class Soak {
public:
    Soak(WindowDesign design, unsigned seed) : design_(std::move(design)), seed_(seed), random_(seed) {}

    void run(int actions)
    {
        open();
        QStringList buttons;
        for (const TButton *button : window_->findChildren<TButton *>())
            buttons += button->objectName();
        const QString unmodelled = unmodelledButtons(buttons);
        QVERIFY2(unmodelled.isEmpty(), qPrintable(unmodelled));
        for (int action = 0; action < actions && !QTest::currentTestFailed(); ++action) {
            act();
            if (QTest::currentTestFailed())
                qInfo("%s failed at action %d of seed %u", qPrintable(design_.name), action, seed_);
        }
        window_.reset();
        qInfo("%s: %d actions: %d operations, %d error boxes, %d pastes, %d windows closed by Beenden",
              qPrintable(design_.name), actions, operationsRun_, boxesSeen_, pastes_, reopened_);
    }

private:
    void open()
    {
        window_ = design_.create();
        spe_1 = window_->findChild<TSpinEdit *>("spe_1");
        spe_2 = window_->findChild<TSpinEdit *>("spe_2");
        e_ergebnis = window_->findChild<TEdit *>("e_ergebnis");
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        textsAtLastOperation_ = texts();
        lastOperation_.clear();
    }

    QStringList texts() const { return {spe_1->text(), spe_2->text()}; }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    bool chance(int percent) { return pick(100) < percent; }

    QWidget *focusedOrWindow() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == window_.get() ? focus : window_.get();
    }

    void act()
    {
        QWidget *before = QApplication::focusWidget();
        const int kind = pick(100);
        if (kind < 40)
            pressKey();
        else if (kind < 55)
            clickSomewhere();
        else if (kind < 70)
            clickArrow();
        else if (kind < 85)
            paste();
        else
            clickOperation(kind < 89 ? QStringLiteral("b_loesch") : operations.at(pick(operations.size())));
        if (!window_->isVisible()) { // "Beenden"
            ++reopened_;
            open();
            return;
        }
        checkLeftField(before);
        checkResult();
    }

    void pressKey()
    {
        static const QList<Qt::Key> keys{
            Qt::Key_0,         Qt::Key_1,       Qt::Key_5,      Qt::Key_9,     Qt::Key_A,      Qt::Key_X,
            Qt::Key_Plus,      Qt::Key_Minus,   Qt::Key_Period, Qt::Key_Comma, Qt::Key_Space,  Qt::Key_Dollar,
            Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Home,   Qt::Key_End,   Qt::Key_Left,   Qt::Key_Right,
            Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up,
            Qt::Key_Down,      Qt::Key_V,       Qt::Key_Z,      Qt::Key_C};
        const Qt::Key key = keys.at(pick(keys.size()));
        Qt::KeyboardModifiers modifiers;
        if (chance(15))
            modifiers |= Qt::ShiftModifier;
        if (chance(15))
            modifiers |= Qt::ControlModifier;
        if (key == Qt::Key_Backtab)
            modifiers |= Qt::ShiftModifier;
        auto *button = qobject_cast<TButton *>(QApplication::focusWidget());
        if (button && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            activate(
                button, [] {}, [&] { QTest::keyClick(button, key, modifiers); });
            return;
        }
        QTest::keyClick(focusedOrWindow(), key, modifiers);
    }

    void clickSomewhere()
    {
        const QList<QWidget *> controls = window_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QWidget *target = controls.at(pick(controls.size()));
        if (target->objectName() == "b_ende" && !chance(5))
            return; // "Beenden" now and then, not every fourteenth click
        if (qobject_cast<TButton *>(target)) {
            clickOperation(target->objectName());
            return;
        }
        const QPoint point(pick(target->width()), pick(target->height()));
        if (chance(20))
            QTest::mouseDClick(target, Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(target, chance(90) ? Qt::LeftButton : Qt::RightButton, {}, point);
        if (QWidget *menu = QApplication::activePopupWidget()) // a context menu, if one opened
            menu->close();
    }

    void clickArrow()
    {
        TSpinEdit *field = chance(50) ? spe_1 : spe_2;
        QWidget *arrow = field->findChild<QWidget *>(chance(50) ? "upArrow" : "downArrow");
        QTest::mouseClick(arrow, Qt::LeftButton);
    }

    QString hostileText()
    {
        switch (pick(12)) {
        case 0:
            return QString::number(pick(100000));
        case 1:
            return QString::number(
                std::uniform_int_distribution<std::int64_t>(-5'000'000'000, 5'000'000'000)(random_));
        case 2:
            return QStringLiteral("$%1").arg(static_cast<unsigned>(random_()), 0, 16);
        case 3:
            return QStringList{"0x", "x", "X", "0X", "$"}.at(pick(5)) + QString::number(pick(1 << 20), 16);
        case 4:
            return QString(pick(4), ' ') + QString::number(pick(50000)) + QString(pick(3), ' ');
        case 5:
            return QStringLiteral("\x01\x02\t\r\n\x1b") + QString::number(pick(10));
        case 6: { // bytes that are no UTF-8, as they arrive from another program
            QByteArray bytes;
            for (int i = pick(16); i >= 0; --i)
                bytes += static_cast<char>(pick(256));
            return QString::fromUtf8(bytes);
        }
        case 7:
            return QStringLiteral("99999999999999999999999999");
        case 8:
            return QString();
        case 9: { // the fields' upper limit, and just beyond it
            const int limit = spe_1->maxValue();
            return QStringList{"+",
                               "-",
                               "1.5",
                               "1,5",
                               "0-5",
                               "-0",
                               "+" + QString::number(limit),
                               QString::number(limit + 1),
                               "$FFFFFFFF"}
                .at(pick(9));
        }
        case 10:
            return chance(10) ? QString(1 << 20, '7') : QString(pick(2000), '9'); // up to a megabyte
        default:
            return QString::fromUcs4(U"\U0001F600\u0665\u00A0") + QString::number(pick(9));
        }
    }

    void paste()
    {
        QGuiApplication::clipboard()->setText(hostileText());
        ++pastes_;
        QWidget *target = focusedOrWindow();
        if (!qobject_cast<QLineEdit *>(target)) {
            target = chance(50) ? spe_1 : spe_2;
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 10));
        }
        if (chance(70))
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    // A click on a button: the press leaves any field (which may clamp it), the release clicks.
    void clickOperation(const QString &name)
    {
        if (auto *button = window_->findChild<TButton *>(name)) // else one this window does not have
            activate(
                button, [&] { QTest::mousePress(button, Qt::LeftButton); },
                [&] { QTest::mouseRelease(button, Qt::LeftButton); });
    }

    // Activates a button in two steps, the press and then what clicks it, checking the operation
    // it runs, or the error box it opens.
    void activate(TButton *button, const std::function<void()> &press, const std::function<void()> &click)
    {
        const QString name = button->objectName();
        press();
        checkResult();

        const QStringList pressed = texts();
        const QString shown = e_ergebnis->text();
        const bool isOperation = operations.contains(name);
        const int a = spe_1->value();
        const int b = spe_2->value();
        if (isOperation) {
            QVERIFY2(inRange(spe_1, a) && inRange(spe_2, b),
                     qPrintable(QStringLiteral("operands %1, %2").arg(a).arg(b)));
        }
        const bool boxExpected = isOperation && modelOf(name)->divides && b == 0;

        bool boxSeen = false;
        QString boxText;
        if (boxExpected)
            awaitBox();                     // any other box fails the test at once
        QTimer::singleShot(0, button, [&] { // runs inside the box's loop, if a box opened
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxSeen = true;
                boxText = box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        click();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        forgetAwaitedBoxes();

        QCOMPARE(boxSeen, boxExpected);
        QVERIFY(!QApplication::activeModalWidget());
        if (boxSeen) {
            QCOMPARE(boxText, divisionByZero);
            QCOMPARE(texts(), pressed); // the window is as it was
            QCOMPARE(e_ergebnis->text(), shown);
        }
        if (isOperation) {
            ++operationsRun_;
            boxesSeen_ += boxSeen ? 1 : 0;
            textsAtLastOperation_ = texts();
            if (!boxSeen) {
                lastOperation_ = name;
                const auto expected = reference(name, a, b);
                QVERIFY(expected);
                QCOMPARE(e_ergebnis->text(), QString::number(*expected));
            }
        }
        if (!window_->isVisible())
            return;
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void checkLeftField(QWidget *before)
    {
        auto *field = qobject_cast<TSpinEdit *>(before);
        QWidget *now = QApplication::focusWidget();
        if (!field || now == field || !now || now->window() != window_.get())
            return; // not left, or left for another window: that is not leaving
        const std::optional<int> read = integerFromText(field->text());
        QVERIFY2(
            !read || inRange(field, *read),
            qPrintable(
                QStringLiteral("%1 left holding \"%2\"").arg(field->objectName(), field->text().left(40))));
    }

    void checkResult()
    {
        const QString result = e_ergebnis->text();
        if (texts() != textsAtLastOperation_) {
            QVERIFY2(result.isEmpty(), qPrintable("result \"" + result + "\" after an operand changed"));
            return;
        }
        if (!result.isEmpty()) {
            const auto expected = reference(lastOperation_, spe_1->value(), spe_2->value());
            QVERIFY2(expected, qPrintable("result \"" + result + "\" with no operation to give it"));
            QCOMPARE(result, QString::number(*expected));
        }
    }

    WindowDesign design_;
    unsigned seed_;
    std::mt19937 random_;
    std::unique_ptr<TForm> window_;
    TSpinEdit *spe_1 = nullptr;
    TSpinEdit *spe_2 = nullptr;
    TEdit *e_ergebnis = nullptr;
    QStringList textsAtLastOperation_;
    QString lastOperation_;
    int operationsRun_ = 0;
    int boxesSeen_ = 0;
    int pastes_ = 0;
    int reopened_ = 0;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

    const unsigned seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();

private slots:

    void initTestCase()
    {
        qInfo("seed %u, %d actions per window (ZAHLIX_SOAK_SEED replays it)", seed, actions);
    }

    // The check that every soak makes of its window before the first action.
    void aButtonWithNoModelIsNamed_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("message");
        QStringList designed;
        for (const ControlDesign &control : zahlix2Design().controls)
            if (control.kind == "TButton")
                designed += control.name;
        const QString advice = " to the soak's table in tests/calculators/tst_soak.cpp";
        QTest::newRow("the buttons of the design") << designed << QString();
        QTest::newRow("a seventh operation")
            << designed + QStringList{"b_neu"}
            << "the window has a button b_neu that the soak has no model for: add its operation" + advice;
        QTest::newRow("two new buttons")
            << QStringList{"b_neu"} + designed + QStringList{"b_hilfe"}
            << "the window has buttons b_neu, b_hilfe that the soak has no model for: add their operations" +
                   advice;
        QTest::newRow("a button with no name")
            << designed + QStringList{""}
            << "the window has a button (with no name) that the soak has no model for: add its operation" +
                   advice;
    }

    void aButtonWithNoModelIsNamed()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, message);
        QCOMPARE(unmodelledButtons(buttons), message);
    }

    void zahlix2() { Soak(madeOf<TF_Zahlix2>(zahlix2Design()), seed).run(actions); }

    void zahlix1() { Soak(madeOf<TF_Zahlix1>(zahlix1Design()), seed + 1).run(actions); }
};

ZAHLIX_TEST_MAIN(SoakTest, shell::showErrorBox, nullptr)

#include "tst_soak.moc"
