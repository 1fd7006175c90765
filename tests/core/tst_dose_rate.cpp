// The dose rate from the four upper fields: checks, the calculation, and the caption the label
// ends on after its rounding passes.
#include "core/dose_rate.h"
#include "core/result_rounding.h"
#include "tests/core/rows/dose_rate_rows.h"
#include "tests/core/separators.h"

#include <QTest>

#include <cstdint>
#include <random>
#include <string>

using separators::adapt;
using separators::bytes;
using separators::rowText;
using separators::view;

class DoseRateTest : public QObject
{
    Q_OBJECT

private slots:
    void showsResult_data();
    void showsResult();
    void refuses_data();
    void refuses();
    void agreesWithExactArithmetic();
};

namespace {

gelitora::core::DoseRateFields fieldsOf(const QByteArray &amount, const QByteArray &volume,
                                        const QByteArray &rate, const QByteArray &mass)
{
    return {view(amount), view(volume), view(rate), view(mass)};
}

} // namespace

void DoseRateTest::showsResult_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("volume");
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QByteArray>("mass");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QByteArray>("shown");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kDoseRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.amount, separator)
                << rowText(row.volume, separator) << rowText(row.rate, separator)
                << rowText(row.mass, separator) << rowText(row.caption, separator)
                << rowText(row.shown, separator);
        }
    }
}

void DoseRateTest::showsResult()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, amount);
    QFETCH(QByteArray, volume);
    QFETCH(QByteArray, rate);
    QFETCH(QByteArray, mass);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, shown);

    const gelitora::core::Outcome outcome =
        gelitora::core::calculateDoseRate(fieldsOf(amount, volume, rate, mass), view(separator));
    QCOMPARE(outcome.kind, gelitora::core::Outcome::Kind::Accepted);
    QCOMPARE(bytes(outcome.text), caption);

    const auto rounded = gelitora::core::roundCaption(outcome.text, view(separator));
    QVERIFY(rounded.has_value());
    QCOMPARE(bytes(*rounded), shown);
    QCOMPARE(gelitora::core::roundCaption(*rounded, view(separator)), rounded);
}

void DoseRateTest::refuses_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("volume");
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QByteArray>("mass");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kRefusedDoseRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.amount, separator)
                << rowText(row.volume, separator) << rowText(row.rate, separator)
                << rowText(row.mass, separator);
        }
    }
}

void DoseRateTest::refuses()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, amount);
    QFETCH(QByteArray, volume);
    QFETCH(QByteArray, rate);
    QFETCH(QByteArray, mass);

    const gelitora::core::Outcome outcome =
        gelitora::core::calculateDoseRate(fieldsOf(amount, volume, rate, mass), view(separator));
    QCOMPARE(outcome.kind, gelitora::core::Outcome::Kind::Refused);
    QCOMPARE(bytes(outcome.text), bytes(gelitora::core::rows::kAdequateDataPlease));
}

// An oracle that shares nothing with the core: the shown caption against the exact rational
// value a·c·1000 / (b·d·60), rounded to hundredths half to even in integers.
//
// Tolerance: the five double steps each round with a relative error of at most 2^-53, about
// 5.6e-16 together; the 15-digit caption adds at most 5e-15. So the caption's value is within
// 6e-15 (relative) of the exact value, and only where the exact value in hundredths lies closer
// than 1e-14 (relative) to a half may the shown hundredth differ from the exact rounding; there
// either neighbour is accepted. Exact halves fall under this too; their rounding to even is
// checked in the tables above. Results of 1e11 and over are not compared: with fewer than two
// decimals left in 15 digits, the error would reach whole hundredths.
void DoseRateTest::agreesWithExactArithmetic()
{
    __extension__ using Wide = unsigned __int128;

    struct Field {
        std::string text;    // comma form
        std::uint64_t units; // value = units / 10^decimals
        int decimals;
    };

    std::mt19937_64 random(31415926);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> percent(0, 99);
    const auto randomField = [&](int maxIntegerDigits, bool nonZero) {
        for (;;) {
            Field field{"", 0, 0};
            const int integerDigits =
                1 + static_cast<int>(random() % static_cast<unsigned>(maxIntegerDigits));
            const int chance = percent(random);
            field.decimals = chance < 70 ? 0 : (chance < 85 ? 1 : 2);
            for (int i = 0; i < integerDigits + field.decimals; ++i) {
                if (i == integerDigits)
                    field.text.push_back(',');
                const int d = digit(random);
                field.text.push_back(static_cast<char>('0' + d));
                field.units = field.units * 10 + static_cast<std::uint64_t>(d);
            }
            if (!nonZero || field.units != 0)
                return field;
        }
    };
    const auto powerOfTen = [](int n) {
        Wide p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    // Exact hundredths written as the caption would show them (fewer than 15 digits here).
    const auto hundredthsText = [](Wide hundredths, const char *separator) {
        const auto whole = static_cast<std::uint64_t>(hundredths / 100);
        const auto cents = static_cast<unsigned>(hundredths % 100);
        std::string text = std::to_string(whole);
        if (cents != 0) {
            text += separator;
            text.push_back(static_cast<char>('0' + cents / 10));
            if (cents % 10 != 0)
                text.push_back(static_cast<char>('0' + cents % 10));
        }
        return text;
    };

    const Wide comparedLimit = Wide(10'000'000'000'000ULL); // 1e11 in hundredths
    int compared = 0;
    int nearBoundary = 0;
    for (int i = 0; i < 60000; ++i) {
        const char *separator = separators::kBoth[static_cast<std::size_t>(i % 2)];
        const Field a = randomField(5, false);
        const Field b = randomField(5, true);
        const Field c = randomField(4, false);
        const Field d = randomField(4, true);

        // The value in hundredths as numerator / denominator.
        const Wide numerator =
            Wide(a.units) * c.units * 100'000 * powerOfTen(b.decimals + d.decimals);
        const Wide denominator = Wide(b.units) * d.units * 60 * powerOfTen(a.decimals + c.decimals);
        const Wide below = numerator / denominator;
        const Wide remainder = numerator % denominator;
        if (below >= comparedLimit)
            continue;
        ++compared;

        const QByteArray amount = adapt(QByteArray::fromStdString(a.text), separator);
        const QByteArray volume = adapt(QByteArray::fromStdString(b.text), separator);
        const QByteArray rate = adapt(QByteArray::fromStdString(c.text), separator);
        const QByteArray mass = adapt(QByteArray::fromStdString(d.text), separator);
        const gelitora::core::Outcome outcome =
            gelitora::core::calculateDoseRate(fieldsOf(amount, volume, rate, mass), separator);
        QVERIFY2(outcome.isAccepted(), qPrintable(amount + " " + volume + " " + rate + " " + mass));
        const std::string shown =
            gelitora::core::roundCaption(outcome.text, separator).value_or("?");

        const Wide twiceRemainder = 2 * remainder;
        const Wide offHalf = twiceRemainder > denominator ? twiceRemainder - denominator
                                                          : denominator - twiceRemainder;
        // |value − (below + ½)| < value · 1e-14, in integers.
        const bool closeToHalf = offHalf * Wide(100'000'000'000'000ULL) < 2 * numerator;
        const QByteArray context = amount + " " + volume + " " + rate + " " + mass + " -> "
                                   + QByteArray::fromStdString(outcome.text) + " -> "
                                   + QByteArray::fromStdString(shown);
        if (closeToHalf) {
            ++nearBoundary;
            QVERIFY2(shown == hundredthsText(below, separator)
                         || shown == hundredthsText(below + 1, separator),
                     context.constData());
        } else {
            const Wide exact = twiceRemainder > denominator ? below + 1 : below;
            QVERIFY2(shown == hundredthsText(exact, separator), context.constData());
        }
    }
    // The comparison must cover most cases, and the tolerance must stay an exception.
    QVERIFY(compared > 50000);
    QVERIFY(nearBoundary < compared / 100);
    qInfo("compared %d cases, %d of them within the tolerance of a half", compared, nearBoundary);
}

QTEST_APPLESS_MAIN(DoseRateTest)
#include "tst_dose_rate.moc"
