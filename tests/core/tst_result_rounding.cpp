// Rounding of the result caption to hundredths, on the decimal value as written.
#include "core/number_text.h"
#include "core/result_rounding.h"
#include "tests/core/rows/result_rounding_rows.h"
#include "tests/core/separators.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>

using separators::bytes;
using separators::rowText;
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

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kRoundingRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.commaCaption, separator)
                << rowText(row.commaExpected, separator);
        }
    }
}

void ResultRoundingTest::roundsToHundredths()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, expected);

    const auto rounded = gelitora::core::roundCaption(view(caption), view(separator));
    QVERIFY(rounded.has_value());
    QCOMPARE(bytes(*rounded), expected);
    // The label's second pass ends the chain.
    QCOMPARE(gelitora::core::roundCaption(*rounded, view(separator)), rounded);
}

void ResultRoundingTest::leavesNonNumbersAlone_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("caption");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kNotRoundedRows) {
            const QByteArray caption = rowText(row, separator);
            QTest::addRow("\"%s\" [%s]", caption.constData(), separator)
                << QByteArray(separator) << caption;
        }
    }
}

void ResultRoundingTest::leavesNonNumbersAlone()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, caption);

    QCOMPARE(gelitora::core::roundCaption(view(caption), view(separator)), std::nullopt);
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
            const std::string caption = gelitora::core::formatNumber(value, separator);
            const auto once = gelitora::core::roundCaption(caption, separator);
            QVERIFY2(once.has_value(), caption.c_str());
            const auto twice = gelitora::core::roundCaption(*once, separator);
            QVERIFY2(twice == once, caption.c_str());

            const double shown = *gelitora::core::parseNumber(caption, separator);
            const double rounded = *gelitora::core::parseNumber(*once, separator);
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
        const std::string caption = gelitora::core::formatNumber(end.value, ",");
        const auto once = gelitora::core::roundCaption(caption, ",");
        QCOMPARE(once, end.rounded);
        if (once)
            QCOMPARE(gelitora::core::roundCaption(*once, ","), once);
    }
}

QTEST_APPLESS_MAIN(ResultRoundingTest)
#include "tst_result_rounding.moc"
