// The six operations, each row one operation on two operands with its result text or its
// failure.

#include "conversions.h"
#include "exceptions.h"
#include "ggt.h"
#include "operations.h"

#include <cstdint>
#include <limits>
#include <QTest>

namespace {

// Compared as a whole string with the exception's message, so it must match that text exactly,
// with no trailing period.
constexpr auto failsWithDivByZero = "Division by zero";

// Returns the result, or lets the exception thrown by the core function pass through to the
// caller.
std::int32_t compute(const QString &operation, std::int32_t a, std::int32_t b)
{
    if (operation == "+")
        return core::sum(a, b);
    if (operation == "*")
        return core::product(a, b);
    if (operation == "div")
        return core::quotient(a, b);
    if (operation == "mod")
        return core::remainder(a, b);
    // ggT hands its result back through its third parameter; if it throws, the return is not
    // reached and the initial 0 is never taken for a result.
    if (operation == "ggT") {
        std::int32_t t = 0;
        core::ggT(a, b, t);
        return t;
    }
    if (operation == "kgV")
        return core::kgV(a, b);
    // Aborts the run, so a mistyped operation in a row cannot pass as a result.
    qFatal("unknown operation %s", qPrintable(operation));
}

} // namespace

class OperationsTest : public QObject {
    Q_OBJECT

private slots:

    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<std::int32_t>("a");
        QTest::addColumn<std::int32_t>("b");
        QTest::addColumn<QString>("expected"); // result text, or the failure's message

        // The values must be streamed in the order and with the exact types of the columns, hence
        // the explicit QString conversions.
        const auto row = [](const char *operation, std::int32_t a, std::int32_t b, const char *expected) {
            QTest::addRow("%d %s %d", a, operation, b) << QString(operation) << a << b << QString(expected);
        };
        row("+", 0, 0, "0");
        row("+", 46340, 46340, "92680");
        // 46340 is the largest operand whose square fits in 32 signed bits.
        row("*", 46340, 46340, "2147395600");
        row("*", 0, 46340, "0");
        row("div", 7, 2, "3");
        row("mod", 7, 2, "1");
        row("div", 2, 7, "0");
        row("mod", 2, 7, "2");
        row("div", 0, 5, "0");
        row("mod", 0, 5, "0");
        row("div", 5, 0, failsWithDivByZero);
        row("mod", 5, 0, failsWithDivByZero);
        row("div", 0, 0, failsWithDivByZero);
        row("ggT", 12, 18, "6");
        row("ggT", 18, 12, "6");
        row("ggT", 0, 9, "9");
        row("ggT", 1, 46340, "1");
        row("ggT", 46340, 46340, "46340");
        // Only a zero second operand fails: 0 and 9 give 9 above, while 9 and 0 raise the error.
        row("ggT", 9, 0, failsWithDivByZero);
        row("ggT", 0, 0, failsWithDivByZero);
        row("kgV", 4, 6, "12");
        row("kgV", 0, 9, "0");
        row("kgV", 46340, 46340, "46340");
        // Neighbouring numbers share no divisor, so the result is the full product, 46340 * 46339,
        // which still fits.
        row("kgV", 46340, 46339, "2147349260");
        row("kgV", 9, 0, failsWithDivByZero);
        row("kgV", 0, 0, failsWithDivByZero);
        // Beyond the operand range the arithmetic wraps around instead of overflowing.
        row("+", std::numeric_limits<std::int32_t>::max(), 1, "-2147483648");
        // The true product is 2147488281; less 2^32 (4294967296) that is -2147479015.
        row("*", 46341, 46341, "-2147479015");
        // Division truncates toward zero and the remainder takes the dividend's sign: -3 * 2 + -1
        // = -7.
        row("div", -7, 2, "-3");
        row("mod", -7, 2, "-1");
        // The true quotient, 2147483648, is one above the maximum, and the built-in C++ division
        // is undefined for it.
        row("div", std::numeric_limits<std::int32_t>::min(), -1, "-2147483648");
        row("mod", std::numeric_limits<std::int32_t>::min(), -1, "0");
    }

    void operations()
    {
        QFETCH(QString, operation);
        QFETCH(std::int32_t, a);
        QFETCH(std::int32_t, b);
        QFETCH(QString, expected);

        QString actual;
        // Result and failure message land in the same string, so one comparison also catches a
        // result where a failure was expected, and the reverse.
        try {
            actual = QString::fromStdString(runtime::integerToText(compute(operation, a, b)));
        } catch (const runtime::EDivByZero &error) {
            actual = QString::fromStdString(error.message());
        }
        QCOMPARE(actual, expected);
    }

    // A failing ggT stops before it writes its output, and so does the kgV built on it.
    void ggTLeavesItsOutputAloneWhenItFails()
    {
        // 77 is neither 0 nor a divisor of 9, so a stray write would show.
        std::int32_t result = 77;
        QVERIFY_THROWS_EXCEPTION(runtime::EDivByZero, core::ggT(9, 0, result));
        QCOMPARE(result, 77);
    }
};

QTEST_APPLESS_MAIN(OperationsTest)
#include "tst_operations.moc"
