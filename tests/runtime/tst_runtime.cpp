// The run-time's text conversions and its checked 32-bit arithmetic.

#include "conversions.h"
#include "exceptions.h"
#include "integer_arithmetic.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <QTest>
#include <string>

// Checks conversions and arithmetic against fixed values at the edges of the 32-bit range. The two
// conversion tests are table-driven: Qt Test runs each once for every row that its _data slot
// adds, and QFETCH reads the row's columns by name. A refused text is expected as an empty
// optional, so a refusal cannot be mistaken for the number 0. The arithmetic tests call the
// functions directly and expect either a wrapped result or an exception.
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

namespace {

constexpr std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
constexpr std::optional<std::int32_t> fails = std::nullopt;

} // namespace

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:

    void textToInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<std::int32_t>>("expected");

        // Taking the expected value as a parameter turns plain integers and nullopt alike into the
        // optional that the column is declared with; Qt Test rejects a value streamed in as
        // another type.
        const auto row = [](const char *name, QByteArray text, std::optional<std::int32_t> expected) {
            QTest::newRow(name) << text << expected;
        };
        row("zero", "0", 0);
        row("digits", "46340", 46340);
        row("leading zeros", "000123", 123);
        row("plus sign", "+5", 5);
        row("minus sign", "-5", -5);
        row("minus zero", "-0", 0);
        row("leading blanks", "   5", 5);
        row("largest", "2147483647", maximum);
        row("above largest", "2147483648", fails);
        row("smallest", "-2147483648", minimum);
        row("below smallest", "-2147483649", fails);
        row("far beyond, many digits", "99999999999999999999999", fails);
        // Leading zeros do not count towards the range: 13 digits, yet the value still fits.
        row("largest, leading zeros", "0002147483647", maximum);

        row("empty", "", fails);
        row("blanks only", "   ", fails);
        row("lone plus", "+", fails);
        row("lone minus", "-", fails);
        row("two signs", "--5", fails);
        row("blank after sign", "- 5", fails);
        row("trailing blank", "5 ", fails);
        row("leading tab", "\t5", fails);
        row("trailing text", "5a", fails);
        row("minus inside", "0-5", fails);
        row("decimal comma", "1,5", fails);
        row("decimal point", "1.5", fails);
        // The length is given because the array would otherwise end at the NUL, leaving "5", which
        // converts.
        row("embedded NUL", QByteArray("5\0", 2), fails);
        row("non-ASCII digit", "\xd9\xa5", fails); // ARABIC-INDIC DIGIT FIVE

        row("dollar hex", "$10", 16);
        row("x hex", "x1F", 31);
        row("X hex", "Xff", 255);
        row("0x hex", "0x10", 16);
        row("0X hex", "0XaB", 171);
        row("hex after blanks", "  $10", 16);
        // Hex digits give the 32-bit pattern, not a magnitude: $FFFFFFFF is -1, while decimal
        // 2147483648 is already refused.
        row("hex all ones", "$FFFFFFFF", -1);
        row("hex sign bit", "$80000000", minimum);
        row("hex largest", "$7FFFFFFF", maximum);
        row("hex 8 significant after zeros", "$00000000FFFFFFFF", -1);
        row("hex 9 significant", "$100000000", fails);
        row("lone dollar", "$", fails);
        row("lone x", "x", fails);
        row("lone 0x", "0x", fails);
        row("two zeros before x", "00x10", fails);
        row("sign before dollar", "-$10", fails);
        row("sign before 0x", "+0x10", fails);
        row("bad hex digit", "$1G", fails);
        row("hex trailing blank", "$10 ", fails);
        row("two prefixes", "$0x10", fails);
    }

    void textToInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<std::int32_t>, expected);
        // The view carries the length, so a NUL inside the text reaches the conversion.
        QCOMPARE(runtime::textToInteger(std::string_view(text.constData(), text.size())), expected);
    }

    void integerToText_data()
    {
        QTest::addColumn<std::int32_t>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("positive") << 92680 << "92680";
        QTest::newRow("negative") << -1 << "-1";
        QTest::newRow("largest") << maximum << "2147483647";
        QTest::newRow("smallest") << minimum << "-2147483648";
    }

    void integerToText()
    {
        QFETCH(std::int32_t, value);
        QFETCH(QString, expected);
        const std::string text = runtime::integerToText(value);
        QCOMPARE(QString::fromStdString(text), expected);
        // Reading the text back must give the same number, even for the smallest, whose magnitude
        // 2147483648 has no positive counterpart in 32 bits.
        QCOMPARE(runtime::textToInteger(text), value);
    }

    void wrappingArithmetic()
    {
        QCOMPARE(runtime::wrappingAdd(maximum, 1), minimum);
        QCOMPARE(runtime::wrappingSubtract(minimum, 1), maximum);
        // The product is 2^32, whose low 32 bits are all zero.
        QCOMPARE(runtime::wrappingMultiply(65536, 65536), 0);
        // Negating the minimum gives 2^31, one above the maximum, which wraps back to the minimum.
        QCOMPARE(runtime::wrappingMultiply(minimum, -1), minimum);
    }

    void divisionByZeroRaisesBeforeDividing()
    {
        // Zero is among the dividends because 0 div 0 must raise as well, not give 0.
        for (const std::int32_t dividend : {0, 5, minimum, maximum}) {
            QVERIFY_THROWS_EXCEPTION(runtime::EDivByZero, runtime::checkedDivide(dividend, 0));
            QVERIFY_THROWS_EXCEPTION(runtime::EDivByZero, runtime::checkedRemainder(dividend, 0));
        }
        // The macro above checks only the exception's type; catching it by its base class here
        // also checks the text, through both accessors.
        try {
            runtime::checkedDivide(1, 0);
            QFAIL("1 div 0 did not fail");
        } catch (const runtime::Exception &error) {
            QCOMPARE(error.message(), "Division by zero");
            QCOMPARE(error.what(), "Division by zero");
        }
    }
};

// Runs without an application object, as no test here needs an event loop or a window.
QTEST_APPLESS_MAIN(RuntimeTest)
#include "tst_runtime.moc"
