// The dose rate from the four upper fields: checks, the calculation, and the caption the label
// ends on after its rounding passes.
#include "calc/dose_rate.h"
#include "calc/result_rounding.h"
#include "tests/calc/separators.h"

#include <QTest>

#include <cstdint>
#include <random>
#include <string>

using separators::adapt;
using separators::bytes;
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

gelitora::calc::DoseRateFields fieldsOf(const QByteArray &amount, const QByteArray &volume,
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

    struct Row {
        const char *name;
        QByteArray amount, volume, rate, mass, caption, shown;
    };
    const Row rows[] = {
        {"typical", "200", "50", "5", "70", "4,76190476190476", "4,76"},
        {"all ones", "1", "1", "1", "1", "16,6666666666667", "16,67"},
        {"small", "4", "50", "10", "80", "0,166666666666667", "0,17"},
        {"hundredths", "6", "100", "3", "60", "0,05", "0,05"},
        {"whole", "3", "10", "1", "1", "5", "5"},
        {"exact tie down", "3", "400", "1", "1", "0,125", "0,12"},
        {"exact tie up", "9", "400", "1", "1", "0,375", "0,38"},
        // The double is 0.12500000000000003, its 15-digit text a tie.
        {"tie in the text only", "1", "5", "3", "80", "0,125", "0,12"},
        {"tie with no exact double", "321", "2", "1", "1000", "2,675", "2,68"},
        {"exponent form", "1", "1000000", "1", "1000", "1,66666666666667E-08", "0"},
        {"no drug", "0", "50", "5", "70", "0", "0"},
        {"no rate", "200", "50", "0", "70", "0", "0"},
        {"zeros only in numerators", "000", "50", "00", "70", "0", "0"},
        {"leading zeros", "0200", "050", "005", "070", "4,76190476190476", "4,76"},
        {"pasted fractions", "12,5", "2,5", "0,5", "62,5", "0,666666666666667", "0,67"},
        {"pasted exponent form", "2E+02", "5E+01", "5", "7E+01", "4,76190476190476", "4,76"},
        {"large result", "999999", "1", "999999", "1", "16666633333350", "16666633333350"},
        {"exponent-form result", "999999999", "1", "999999999", "1", "1,66666666333333E+19",
         "1,66666666333333E+19"},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << adapt(row.amount, separator)
                << adapt(row.volume, separator) << adapt(row.rate, separator)
                << adapt(row.mass, separator) << adapt(row.caption, separator)
                << adapt(row.shown, separator);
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

    const gelitora::calc::Outcome outcome =
        gelitora::calc::calculateDoseRate(fieldsOf(amount, volume, rate, mass), view(separator));
    QCOMPARE(outcome.kind, gelitora::calc::Outcome::Kind::Accepted);
    QCOMPARE(bytes(outcome.text), caption);

    const auto rounded = gelitora::calc::roundCaption(outcome.text, view(separator));
    QVERIFY(rounded.has_value());
    QCOMPARE(bytes(*rounded), shown);
    QCOMPARE(gelitora::calc::roundCaption(*rounded, view(separator)), rounded);
}

void DoseRateTest::refuses_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("volume");
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QByteArray>("mass");

    struct Row {
        const char *name;
        QByteArray amount, volume, rate, mass;
    };
    const Row rows[] = {
        {"all empty", "", "", "", ""},
        {"amount empty", "", "50", "5", "70"},
        {"volume empty", "200", "", "5", "70"},
        {"rate empty", "200", "50", "", "70"},
        {"mass empty", "200", "50", "5", ""},
        {"volume zero", "200", "0", "5", "70"},
        {"mass zero", "200", "50", "5", "0"},
        {"volume zeros", "200", "00", "5", "70"},
        {"mass zeros", "200", "50", "5", "000"},
        {"mass zero fraction", "200", "50", "5", "0,0"},
        {"mass zero in exponent form", "200", "50", "5", "0E+05"},
        {"pasted letters in amount", "abc", "50", "5", "70"},
        {"pasted sign in volume", "200", "-50", "5", "70"},
        {"pasted space in rate", "200", "50", " 5", "70"},
        {"other separator in mass", "200", "50", "5", "70.5"},
        {"grouping in amount", "1 000", "50", "5", "70"},
        {"pasted hex", "0x10", "50", "5", "70"},
        {"pasted inf", "inf", "50", "5", "70"},
        {"400 digits", QByteArray(400, '9'), "50", "5", "70"},
        {"beyond range", "1E+400", "50", "5", "70"},
        {"below range", "200", "50", "5", "1E-400"},
        {"result beyond range", "1E+300", "1E-300", "5", "70"},
        {"result beyond range late", "1E+300", "1", "1E+300", "1"},
        {"result beyond range after scaling", "1E+306", "1", "1", "1"},
        // True value 16.67, but the first step underflows to zero: refused, never "0".
        {"intermediate underflow to zero", "1E-300", "1E+300", "1E+300", "1E-300"},
        // The first step is subnormal, losing digits that the later steps would scale back up.
        {"intermediate loses precision", "1E-300", "1E+10", "1E+300", "1E-300"},
        {"result below full precision", "1", "1E+300", "1", "1E+10"},
    };
    for (const char *separator : separators::kBoth) {
        for (const Row &row : rows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << adapt(row.amount, separator)
                << adapt(row.volume, separator) << adapt(row.rate, separator)
                << adapt(row.mass, separator);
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

    const gelitora::calc::Outcome outcome =
        gelitora::calc::calculateDoseRate(fieldsOf(amount, volume, rate, mass), view(separator));
    QCOMPARE(outcome.kind, gelitora::calc::Outcome::Kind::Refused);
    QCOMPARE(bytes(outcome.text), bytes(gelitora::calc::kDoseRateRefusal));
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
        const gelitora::calc::Outcome outcome =
            gelitora::calc::calculateDoseRate(fieldsOf(amount, volume, rate, mass), separator);
        QVERIFY2(outcome.isAccepted(), qPrintable(amount + " " + volume + " " + rate + " " + mass));
        const std::string shown =
            gelitora::calc::roundCaption(outcome.text, separator).value_or("?");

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
