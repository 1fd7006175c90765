// Number text both ways: what is read, what is refused, and how doubles are written.
#include "core/number_text.h"
#include "tests/core/rows/number_text_rows.h"
#include "tests/core/separators.h"

#include <QTest>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

using separators::bytes;
using separators::rowText;
using separators::view;

class NumberTextTest : public QObject
{
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void readsLongTextsRoundedCorrectly();
    void usesTheCallersSeparatorOfAnyLength();
    void writesNumbers_data();
    void writesNumbers();
    void writesIntegers_data();
    void writesIntegers();
    void writtenTextsReadBack();
    void fifteenDigitTextsSurviveReadingAndWriting();
};

namespace {

// Parses a point-separated text with std::from_chars to get the reference value for the long-text
// cases. If parsing fails, the value stays 0.
double fromAscii(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Each row in kReadRows is added once for each separator in kBoth. rowText rewrites the
// comma-written text for that separator, and the bracketed separator in the row name shows which
// variant failed.
void NumberTextTest::readsNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kReadRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.commaText, separator) << row.expected;
        }
    }
}

void NumberTextTest::readsNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);
    QFETCH(double, expected);

    const auto value = gelitora::core::parseNumber(view(text), view(separator));
    QVERIFY(value.has_value());
    // Seventeen significant digits in the failure message are enough to tell any two doubles
    // apart.
    QVERIFY2(*value == expected, qPrintable(QString::number(*value, 'g', 17)));
    // The == above treats -0.0 and 0.0 as equal, so a negative zero is caught only by this
    // sign-bit check.
    QVERIFY(!std::signbit(*value));
}

void NumberTextTest::refusesNonNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kRefusedTextRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.commaText, separator);
        }
    }
}

void NumberTextTest::refusesNonNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);

    const auto value = gelitora::core::parseNumber(view(text), view(separator));
    // value_or(0) only feeds the failure message, which shows the number that was wrongly read.
    QVERIFY2(!value.has_value(), qPrintable(QString::number(value.value_or(0), 'g', 17)));
}

// Past 17 digits the value still has to be the nearest double; a tie decided by a digit far out
// must not be lost to truncation.
void NumberTextTest::readsLongTextsRoundedCorrectly()
{
    // 2^53 + 1 lies halfway between two doubles and goes to the even one.
    QCOMPARE(gelitora::core::parseNumber("9007199254740993", ","), 9007199254740992.0);
    // A single non-zero digit two thousand places later puts it above the half.
    const std::string justAbove = "9007199254740993," + std::string(2000, '0') + "1";
    // The trailing 1 comes after the separator and two thousand zeros.
    QCOMPARE(gelitora::core::parseNumber(justAbove, ","), 9007199254740994.0);

    // A fixed seed keeps the random texts the same from run to run.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int round = 0; round < 200; ++round) {
        // The first piece is 1 to 10, so the text never starts with zero. With the 20 + 5·round
        // digits appended, texts run from 21 to 1016 characters.
        std::string commaText = std::to_string(digit(random) + 1);
        const int length = 20 + round * 5;
        for (int i = 0; i < length; ++i)
            commaText.push_back(static_cast<char>('0' + digit(random)));
        // The same digits are spelled two ways: the comma text goes through parseNumber, and the
        // point text goes through fromAscii as the reference. Inserting at offset 3 puts the
        // separator after the first three characters.
        std::string pointText = commaText;
        commaText.insert(3, ",");
        pointText.insert(3, ".");
        const auto value = gelitora::core::parseNumber(commaText, ",");
        QVERIFY(value.has_value());
        QCOMPARE(*value, fromAscii(pointText));
    }
}

// Some locales' decimal separator is not one byte (Arabic "٫" is two in UTF-8).
void NumberTextTest::usesTheCallersSeparatorOfAnyLength()
{
    const std::string_view arabic = "\xD9\xAB";
    // The literal is split because "\xAB75" would be read as one hex escape that swallows the 7
    // and the 5.
    QCOMPARE(gelitora::core::parseNumber("4\xD9\xAB"
                                         "75",
                                         arabic),
             4.75);
    // Only the separator's first byte is present, so the text must be refused rather than read as
    // 475.
    QCOMPARE(gelitora::core::parseNumber("4\xD9"
                                         "75",
                                         arabic),
             std::nullopt);
    // A comma is not accepted when the caller's separator is the Arabic one.
    QCOMPARE(gelitora::core::parseNumber("4,75", arabic), std::nullopt);
    QCOMPARE(gelitora::core::formatNumber(4.75, arabic), "4\xD9\xAB"
                                                         "75");
    // Small values are written in exponent form with the caller's separator and a signed two-digit
    // exponent: 1.5e-8 becomes 1٫5E-08.
    QCOMPARE(gelitora::core::formatNumber(1.5e-8, arabic), "1\xD9\xAB"
                                                           "5E-08");
}

void NumberTextTest::writesNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kWriteRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << row.value << rowText(row.commaText, separator);
        }
    }
}

void NumberTextTest::writesNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(double, value);
    QFETCH(QByteArray, expected);

    QCOMPARE(bytes(gelitora::core::formatNumber(value, view(separator))), expected);
}

// Integers are written without any separator, so each row is added once rather than once per
// separator.
void NumberTextTest::writesIntegers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    for (const auto &row : gelitora::core::rows::kIntegerRows)
        QTest::newRow(row.name) << row.value << QByteArray(row.expected);
}

void NumberTextTest::writesIntegers()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);

    QCOMPARE(bytes(gelitora::core::formatInteger(value)), expected);
}

// Every text the program writes is read back as a value within the 15 digits it shows, and
// writing that value again gives the same text.
void NumberTextTest::writtenTextsReadBack()
{
    // The values span roughly 1e-300 to 1e301: a mantissa in [1, 10) times 10 to a power from -300
    // to 300.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (const char *separator : separators::kBoth) {
        for (int i = 0; i < 20000; ++i) {
            const double value = mantissa(random) * std::pow(10.0, exponent(random));
            const std::string text = gelitora::core::formatNumber(value, separator);
            const auto read = gelitora::core::parseNumber(text, separator);
            QVERIFY2(read.has_value(), text.c_str());
            // With 15 significant digits, the error is at most half a unit in the fifteenth digit.
            // For a value in [1, 10)·10^k that is 5·10^(k-15), at most 5e-15 relative; 5.1e-15
            // leaves a little slack.
            QVERIFY2(std::fabs(*read - value) <= value * 5.1e-15, text.c_str());
            // The text is a fixed point: writing the read-back value gives the same text.
            QCOMPARE(gelitora::core::formatNumber(*read, separator), text);
        }
    }
}

// A decimal of at most 15 significant digits read and written again is the same decimal.
void NumberTextTest::fifteenDigitTextsSurviveReadingAndWriting()
{
    // The texts have 1 to 15 significant digits and a decimal exponent from -100 to 100.
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> length(1, 15);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-100, 100);
    for (const char *separator : separators::kBoth) {
        for (int i = 0; i < 20000; ++i) {
            // digit % 9 + 1 gives a leading digit from 1 to 9, so the text has exactly as many
            // significant digits as drawn.
            std::string digits = std::to_string(digit(random) % 9 + 1);
            // The loop adds the remaining length minus one digits after the leading one.
            for (int n = length(random); n > 1; --n)
                digits.push_back(static_cast<char>('0' + digit(random)));
            const int power = exponent(random);
            // The text is all digits with an exponent, for example "123E-4". It has no separator,
            // so the same text is read under both separators.
            const std::string text =
                digits + (power < 0 ? "E-" : "E+") + std::to_string(std::abs(power));
            const auto value = gelitora::core::parseNumber(text, separator);
            QVERIFY2(value.has_value(), text.c_str());
            const std::string written = gelitora::core::formatNumber(*value, separator);
            // Equal optionals mean the written text reads back to the very same double.
            QVERIFY2(gelitora::core::parseNumber(written, separator) == value, written.c_str());
        }
    }
}

// QTEST_APPLESS_MAIN provides a main without an application object and runs each private slot in
// declaration order.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
