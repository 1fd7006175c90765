// Rounding of the result caption to hundredths, on the decimal value as written.
#include "calc/number_text.h"
#include "calc/result_rounding.h"
#include "tests/calc/separators.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>

using separators::adapt;
using separators::bytes;
using separators::view;

class ResultRoundingTest : public QObject
{
    Q_OBJECT

private slots:
    void roundsToHundredths_data();
    void roundsToHundredths();
    void leavesNonNumbersAlone_data();
    void leavesNonNumbersAlone();
    void secondPassChangesNothing();
};

void ResultRoundingTest::roundsToHundredths_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QByteArray>("expected");

    struct Row {
        const char *name;
        QByteArray commaCaption;
        QByteArray commaExpected;
    };
    const Row rows[] = {
        {"typical result", "4,76190476190476", "4,76"},
        {"rounds up", "16,6666666666667", "16,67"},
        {"below one", "0,166666666666667", "0,17"},
        {"tie to even, down", "0,125", "0,12"},
        {"tie to even, up", "0,375", "0,38"},
        {"tie to even, down again", "0,625", "0,62"},
        // 2.675 has no exact double (the nearest
        // is 2.67499999999999982236431605997495353221893310546875); the text is a tie and is
        // rounded as one.
        {"tie with no exact double", "2,675", "2,68"},
        {"tie with no exact double, even", "2,665", "2,66"},
        {"just above a tie", "0,12500000000001", "0,13"},
        {"far digit above a tie", "0,125000000000000000000000000001", "0,13"},
        {"just below a tie", "0,12499999999999", "0,12"},
        {"tie at zero", "0,005", "0"},
        {"above the tie at zero", "0,0050001", "0,01"},
        {"tie at one hundredth", "0,015", "0,02"},
        {"below half a hundredth", "0,00499", "0"},
        {"carry into the units", "9,995", "10"},
        {"carry into a new digit", "99,999", "100"},
        {"exponent form to zero", "1,66666666666667E-08", "0"},
        {"exponent form tie at zero", "5E-03", "0"},
        {"exponent form above half", "5,1E-03", "0,01"},
        {"exponent form to a hundredth", "1,5E-02", "0,02"},
        {"whole number", "5", "5"},
        {"zero", "0", "0"},
        {"already rounded", "0,05", "0,05"},
        {"leading zeros", "007,125", "7,12"},
        {"trailing zeros", "3,10000", "3,1"},
        {"large plain", "1234567890123,455", "1234567890123,46"},
        {"largest plain", "999999999999999", "999999999999999"},
        {"large exponent form", "1E+15", "1E+15"},
        {"large exponent form with digits", "1,23456789012345E+20", "1,23456789012345E+20"},
        {"positive exponent with fraction", "1,23456E+02", "123,46"},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << adapt(row.commaCaption, separator)
                << adapt(row.commaExpected, separator);
        }
    }
}

void ResultRoundingTest::roundsToHundredths()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, expected);

    const auto rounded = gelitora::calc::roundCaption(view(caption), view(separator));
    QVERIFY(rounded.has_value());
    QCOMPARE(bytes(*rounded), expected);
    // The label's second pass ends the chain.
    QCOMPARE(gelitora::calc::roundCaption(*rounded, view(separator)), rounded);
}

void ResultRoundingTest::leavesNonNumbersAlone_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("caption");

    const QByteArray rows[] = {"", "abc", "-0,125", "0.125", "1E+400", "1E-400", "NaN", "Infinity"};
    for (const char *separator : separators::kBoth) {
        for (const QByteArray &row : rows) {
            const QByteArray caption = adapt(row, separator);
            QTest::addRow("\"%s\" [%s]", caption.constData(), separator)
                << QByteArray(separator) << caption;
        }
    }
}

void ResultRoundingTest::leavesNonNumbersAlone()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, caption);

    QCOMPARE(gelitora::calc::roundCaption(view(caption), view(separator)), std::nullopt);
}

// For every caption the program can write, over the whole double range: the rounded caption is
// a number text, within half a hundredth of the caption's value, and a second pass keeps it.
void ResultRoundingTest::secondPassChangesNothing()
{
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-307, 307);
    std::uniform_int_distribution<int> smallExponent(-5, 16);
    for (const char *separator : separators::kBoth) {
        for (int i = 0; i < 40000; ++i) {
            const int power = i % 2 == 0 ? exponent(random) : smallExponent(random);
            const double value = mantissa(random) * std::pow(10.0, power);
            const std::string caption = gelitora::calc::formatNumber(value, separator);
            const auto once = gelitora::calc::roundCaption(caption, separator);
            QVERIFY2(once.has_value(), caption.c_str());
            const auto twice = gelitora::calc::roundCaption(*once, separator);
            QVERIFY2(twice == once, caption.c_str());

            const double shown = *gelitora::calc::parseNumber(caption, separator);
            const double rounded = *gelitora::calc::parseNumber(*once, separator);
            QVERIFY2(std::fabs(rounded - shown) <= 0.005 + shown * 1e-14, caption.c_str());
        }
    }
    // The ends of the double range. The 15-digit captions of DBL_MAX and DBL_MIN lie just
    // outside it and do not read back, so they are left as they are (the dose rate refuses such
    // results before they reach the label); the largest caption inside rounds to itself.
    struct End {
        double value;
        std::optional<std::string> rounded;
    };
    const End ends[] = {
        {DBL_MAX, std::nullopt},
        {DBL_MIN, std::nullopt},
        {1.7976931348623e308, "1,7976931348623E+308"},
    };
    for (const End &end : ends) {
        const std::string caption = gelitora::calc::formatNumber(end.value, ",");
        const auto once = gelitora::calc::roundCaption(caption, ",");
        QCOMPARE(once, end.rounded);
        if (once)
            QCOMPARE(gelitora::calc::roundCaption(*once, ","), once);
    }
}

QTEST_APPLESS_MAIN(ResultRoundingTest)
#include "tst_result_rounding.moc"
