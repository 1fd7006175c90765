// Number text both ways: what is read, what is refused, and how doubles are written.
#include "calc/number_text.h"
#include "tests/calc/separators.h"

#include <QTest>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

using separators::adapt;
using separators::bytes;
using separators::view;

// Each data function adds every row once for each separator in separators::kBoth, after passing
// its comma form through adapt with that separator.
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

// Rows built from this check that reading is unaffected by padding a number with a mebibyte of
// zeros, and that it refuses the value once the padding pushes it out of range.
const QByteArray kMegabyteOfZeros(1024 * 1024, '0');

// Reference reader for point-separated text: std::from_chars rounds to the nearest double. Its
// error result is ignored, so text it cannot read leaves 0.
double fromAscii(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

void NumberTextTest::readsNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    struct Row {
        const char *name;
        QByteArray commaText;
        double expected;
    };
    // Accepted forms are digits, one separator with digits on both sides, and an upper-case E with
    // a sign and digits. Zeros anywhere change nothing: 0, then 399 zeros and a 1, is 1e-400, and
    // E+400 brings it back to exactly 1.
    const Row rows[] = {
        {"zero", "0", 0.0},
        {"zeros only", "000", 0.0},
        {"leading zeros", "007", 7.0},
        {"typed whole number", "200", 200.0},
        {"fraction", "4,76", 4.76},
        {"zero fraction", "0,05", 0.05},
        {"fraction of zeros", "12,000", 12.0},
        {"exponent form", "1,66666666666667E-08", 1.66666666666667e-08},
        {"positive exponent", "1E+15", 1e15},
        {"exponent of leading zeros", "5E+0000000000000000000000000000002", 500.0},
        {"zero with huge exponent", "0E+999999999999999999999999", 0.0},
        {"zero with tiny exponent", "0,000E-999999999999999999999999", 0.0},
        {"largest double", "1,7976931348623157E+308", DBL_MAX},
        {"smallest full-precision double", "2,2250738585072014E-308", DBL_MIN},
        {"308 zeros", "1" + QByteArray(308, '0'), 1e308},
        {"megabyte of leading zeros", kMegabyteOfZeros + "5,25", 5.25},
        {"megabyte of trailing fraction zeros", "5,25" + kMegabyteOfZeros, 5.25},
        {"leading zeros shifted by exponent", kMegabyteOfZeros + "1E+2", 100.0},
        {"fraction zeros offset by exponent", "0," + QByteArray(399, '0') + "1E+400", 1.0},
        {"megabyte of exponent zeros", "1E+" + kMegabyteOfZeros + "1", 10.0},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << adapt(row.commaText, separator) << row.expected;
        }
    }
}

void NumberTextTest::readsNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);
    QFETCH(double, expected);

    const auto value = gelitora::calc::parseNumber(view(text), view(separator));
    QVERIFY(value.has_value());
    // Exact equality, because the reader must give the nearest double and not merely a close one.
    // Printing 17 significant digits makes a one-unit miss visible in the failure message.
    QVERIFY2(*value == expected, qPrintable(QString::number(*value, 'g', 17)));
    // Zero text must read as +0.0; == alone cannot tell it from -0.0.
    QVERIFY(!std::signbit(*value));
}

void NumberTextTest::refusesNonNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");

    struct Row {
        const char *name;
        QByteArray commaText;
    };
    // Refused rows cover any sign, space or grouping; the other separator; an exponent in lower
    // case or without a sign; non-ASCII digits; hex; and special values. So is any value that
    // would be infinite or below DBL_MIN, which refuses every subnormal.
    const Row rows[] = {
        {"empty", ""},
        {"space", " "},
        {"leading space", " 5"},
        {"trailing space", "5 "},
        {"minus", "-5"},
        {"plus", "+5"},
        {"minus zero", "-0"},
        {"other separator", "1.5"},
        {"separator first", ",5"},
        {"separator last", "5,"},
        {"two separators", "1,2,3"},
        {"grouping by space", "1 000"},
        {"grouping by no-break space", "1\xC2\xA0"
                                       "000"},
        {"grouping by the other separator", "1.000,5"},
        {"exponent without sign", "1E5"},
        {"lower-case exponent", "1e+5"},
        {"exponent without digits", "1E+"},
        {"exponent alone", "E+5"},
        {"exponent with fraction", "1E+2,5"},
        {"two exponents", "1E+2E+3"},
        {"letters", "abc"},
        {"digits then letters", "12abc"},
        {"inf", "inf"},
        {"infinity", "Infinity"},
        {"nan", "nan"},
        {"hex", "0x1A"},
        {"hex float", "0x1p3"},
        {"embedded NUL", QByteArray("5\0"
                                    "5",
                                    3)},
        {"Arabic-Indic digits", "\xD9\xA1\xD9\xA2"},
        {"full-width digit", "\xEF\xBC\x91"},
        {"400 digits", QByteArray(400, '9')},
        {"megabyte of digits", QByteArray(1024 * 1024, '7')},
        {"beyond largest exponent", "1E+309"},
        {"far beyond largest exponent", "1E+400"},
        {"just beyond the largest double", "1,8E+308"},
        {"rounds to infinity", "1,7976931348623159E+308"},
        {"huge exponent", "1E+1" + kMegabyteOfZeros},
        {"huge negative exponent", "1E-1" + kMegabyteOfZeros},
        {"below every double", "1E-400"},
        {"subnormal", "1E-310"},
        {"smallest subnormal", "4,9E-324"},
        {"just below the smallest normal", "2,225073858507201E-308"},
        {"tiny after a megabyte of zeros", "0," + kMegabyteOfZeros + "1"},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << adapt(row.commaText, separator);
        }
    }
}

void NumberTextTest::refusesNonNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);

    const auto value = gelitora::calc::parseNumber(view(text), view(separator));
    // value_or(0) only serves the failure message, printing what was wrongly read.
    QVERIFY2(!value.has_value(), qPrintable(QString::number(value.value_or(0), 'g', 17)));
}

// Past 17 digits the value still has to be the nearest double; a tie decided by a digit far out
// must not be lost to truncation.
void NumberTextTest::readsLongTextsRoundedCorrectly()
{
    // 2^53 + 1 lies halfway between two doubles and goes to the even one.
    QCOMPARE(gelitora::calc::parseNumber("9007199254740993", ","), 9007199254740992.0);
    // A single non-zero digit two thousand places later puts it above the half.
    const std::string justAbove = "9007199254740993," + std::string(2000, '0') + "1";
    QCOMPARE(gelitora::calc::parseNumber(justAbove, ","), 9007199254740994.0);

    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digit(0, 9);
    // Each round builds a leading 1 to 10 followed by 20 to 1015 random digits, so the texts run
    // far past the 17 digits a double holds.
    for (int round = 0; round < 200; ++round) {
        std::string commaText = std::to_string(digit(random) + 1);
        const int length = 20 + round * 5;
        for (int i = 0; i < length; ++i)
            commaText.push_back(static_cast<char>('0' + digit(random)));
        std::string pointText = commaText;
        // Both copies get their separator after the third character; the comma copy goes to
        // parseNumber and the point copy to from_chars as the reference.
        commaText.insert(3, ",");
        pointText.insert(3, ".");
        const auto value = gelitora::calc::parseNumber(commaText, ",");
        QVERIFY(value.has_value());
        QCOMPARE(*value, fromAscii(pointText));
    }
}

// Some locales' decimal separator is not one byte (Arabic "٫" is two in UTF-8).
void NumberTextTest::usesTheCallersSeparatorOfAnyLength()
{
    const std::string_view arabic = "\xD9\xAB";
    QCOMPARE(gelitora::calc::parseNumber("4\xD9\xAB"
                                         "75",
                                         arabic),
             4.75);
    // Only the first byte of the separator is present, and the text is refused: the separator is
    // matched whole.
    QCOMPARE(gelitora::calc::parseNumber("4\xD9"
                                         "75",
                                         arabic),
             std::nullopt);
    // A comma is not a separator when the caller names another.
    QCOMPARE(gelitora::calc::parseNumber("4,75", arabic), std::nullopt);
    QCOMPARE(gelitora::calc::formatNumber(4.75, arabic), "4\xD9\xAB"
                                                         "75");
    // The exponent form uses the caller's separator too.
    QCOMPARE(gelitora::calc::formatNumber(1.5e-8, arabic), "1\xD9\xAB"
                                                           "5E-08");
}

void NumberTextTest::writesNumbers_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");

    struct Row {
        const char *name;
        double value;
        QByteArray commaText;
    };
    // Writing rounds to 15 significant digits, then drops trailing zeros and a bare separator, and
    // writes -0 as 0. Only after rounding is the form chosen: E form with a sign and at least two
    // exponent digits below 1e-4 or from 1e15 up. Example: 0.1+0.2 is 0.30000000000000004, which
    // becomes 0,300000000000000 at 15 digits and is written 0,3.
    const Row rows[] = {
        {"whole", 5.0, "5"},
        {"hundred", 100.0, "100"},
        {"two decimals", 4.76, "4,76"},
        {"leading zero", 0.05, "0,05"},
        {"15 digits", 200.0 / 50.0 * 5.0 * 1000.0 / 70.0 / 60.0, "4,76190476190476"},
        {"binary noise dropped", 0.1 + 0.2, "0,3"},
        {"tie from binary noise", 0.12500000000000003, "0,125"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"small exponent", 1.0 / 60000000.0, "1,66666666666667E-08"},
        {"smallest plain", 0.0001, "0,0001"},
        {"largest small exponent", 0.00001, "1E-05"},
        {"rounds up into plain form", 0.000099999999999999999, "0,0001"},
        {"largest plain", 999999999999999.0, "999999999999999"},
        {"rounds up into exponent form", 999999999999999.9, "1E+15"},
        {"exponent form", 1e15, "1E+15"},
        {"exponent form with digits", 12345678901234567.0, "1,23456789012346E+16"},
        {"three-digit exponent", 1e100, "1E+100"},
        {"tiny", 1.5e-300, "1,5E-300"},
        {"largest double", DBL_MAX, "1,79769313486232E+308"},
        {"smallest normal double", DBL_MIN, "2,2250738585072E-308"},
        {"plain with decimals", 123456.789, "123456,789"},
        {"plain, fourteen decimals", 0.12345678901234567, "0,123456789012346"},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << row.value << adapt(row.commaText, separator);
        }
    }
}

void NumberTextTest::writesNumbers()
{
    QFETCH(QByteArray, separator);
    QFETCH(double, value);
    QFETCH(QByteArray, expected);

    QCOMPARE(bytes(gelitora::calc::formatNumber(value, view(separator))), expected);
}

void NumberTextTest::writesIntegers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    // formatInteger takes no separator and writes plain digits, with a minus sign, across the
    // whole int32 range.
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("drip result") << 952 << QByteArray("952");
    QTest::newRow("largest drip result") << 214748361 << QByteArray("214748361");
    QTest::newRow("largest") << std::numeric_limits<std::int32_t>::max()
                             << QByteArray("2147483647");
    QTest::newRow("smallest") << std::numeric_limits<std::int32_t>::min()
                              << QByteArray("-2147483648");
}

void NumberTextTest::writesIntegers()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);

    QCOMPARE(bytes(gelitora::calc::formatInteger(value)), expected);
}

// Every text the program writes is read back as a value within the 15 digits it shows, and
// writing that value again gives the same text.
void NumberTextTest::writtenTextsReadBack()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (const char *separator : separators::kBoth) {
        for (int i = 0; i < 20000; ++i) {
            // Values are a mantissa from 1 to 10 times a power of ten from -300 to 300. The
            // 5.1e-15 tolerance below allows half a unit in the 15th digit, 5e-15 of a mantissa
            // near 1, plus the small error of reading.
            const double value = mantissa(random) * std::pow(10.0, exponent(random));
            const std::string text = gelitora::calc::formatNumber(value, separator);
            const auto read = gelitora::calc::parseNumber(text, separator);
            QVERIFY2(read.has_value(), text.c_str());
            QVERIFY2(std::fabs(*read - value) <= value * 5.1e-15, text.c_str());
            // Writing the read value again must give the same text, so a written caption is stable
            // under reading and rewriting.
            QCOMPARE(gelitora::calc::formatNumber(*read, separator), text);
        }
    }
}

// A decimal of at most 15 significant digits read and written again is the same decimal.
void NumberTextTest::fifteenDigitTextsSurviveReadingAndWriting()
{
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> length(1, 15);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-100, 100);
    for (const char *separator : separators::kBoth) {
        for (int i = 0; i < 20000; ++i) {
            // digit % 9 + 1 gives a leading 1 to 9, both 0 and 9 mapping to 1. The digit count is
            // then exactly the drawn length and the number is never zero.
            std::string digits = std::to_string(digit(random) % 9 + 1);
            for (int n = length(random); n > 1; --n)
                digits.push_back(static_cast<char>('0' + digit(random)));
            const int power = exponent(random);
            // No separator appears in these texts: an integer of 1 to 15 digits and an exponent
            // from -100 to 100, for example 123E-02 for 1.23.
            const std::string text =
                digits + (power < 0 ? "E-" : "E+") + std::to_string(std::abs(power));
            const auto value = gelitora::calc::parseNumber(text, separator);
            QVERIFY2(value.has_value(), text.c_str());
            const std::string written = gelitora::calc::formatNumber(*value, separator);
            // Compares values, not texts: the written form may differ from the input, as 123E-02
            // is written 1,23, but it must read back to the same double.
            QVERIFY2(gelitora::calc::parseNumber(written, separator) == value, written.c_str());
        }
    }
}

// QTEST_APPLESS_MAIN creates no application object, which these pure text functions do not need.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
