// The drip conversion: drops/min to the whole mL/h written to the infusion-rate field.
#include "core/drip_rate.h"
#include "tests/core/rows/drip_rate_rows.h"
#include "tests/core/separators.h"

#include <QTest>

#include <cstdint>
#include <string>

using separators::bytes;
using separators::rowText;
using separators::view;

class DripRateTest : public QObject
{
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void refuses_data();
    void refuses();
    void agreesWithExactArithmetic();
};

void DripRateTest::converts_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("drops");
    QTest::addColumn<QByteArray>("mlPerHour");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kDripRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.drops, separator)
                << rowText(row.mlPerHour, separator);
        }
    }
}

void DripRateTest::converts()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, drops);
    QFETCH(QByteArray, mlPerHour);

    const gelitora::core::Outcome outcome =
        gelitora::core::convertDripRate(view(drops), view(separator));
    QCOMPARE(outcome.kind, gelitora::core::Outcome::Kind::Accepted);
    QCOMPARE(bytes(outcome.text), mlPerHour);
}

void DripRateTest::refuses_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("drops");
    QTest::addColumn<QByteArray>("message");

    for (const char *separator : separators::kBoth) {
        for (const auto &row : gelitora::core::rows::kRefusedDripRows) {
            QTest::addRow("%s [%s]", row.name, separator)
                << QByteArray(separator) << rowText(row.drops, separator) << bytes(row.message);
        }
    }
}

void DripRateTest::refuses()
{
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, drops);
    QFETCH(QByteArray, message);

    const gelitora::core::Outcome outcome =
        gelitora::core::convertDripRate(view(drops), view(separator));
    QCOMPARE(outcome.kind, gelitora::core::Outcome::Kind::Refused);
    QCOMPARE(bytes(outcome.text), message);
}

// Every drip rate from 0 to 1,000,000 against exact integer arithmetic: n · 3003 / 100, rounded
// half to even, then divided by 10.
//
// Tolerance: 30.03 as a double is off by less than 4e-17 relative, and the product adds at most
// 2^-53 (1.1e-16) relative; up to 3.0e7 that is below 5e-9 in absolute terms. Only where the
// exact product lies within 1e-6 of a half can the double product fall on the other side, and
// since the exact product has whole hundredths, those are exactly the halves (n ending in 50).
// There either neighbour is accepted; the tables above check the halves that land exactly.
void DripRateTest::agreesWithExactArithmetic()
{
    int halves = 0;
    for (std::int64_t n = 0; n <= 1'000'000; ++n) {
        const std::int64_t hundredths = n * 3003;
        const std::int64_t below = hundredths / 100;
        const std::int64_t fraction = hundredths % 100;
        const std::string text = n == 0 ? "00" : std::to_string(n); // "0" itself is refused
        const gelitora::core::Outcome outcome = gelitora::core::convertDripRate(text, ",");
        QVERIFY2(outcome.isAccepted(), text.c_str());

        if (fraction == 50) {
            ++halves;
            const std::string down = std::to_string(below / 10);
            const std::string up = std::to_string((below + 1) / 10);
            QVERIFY2(outcome.text == down || outcome.text == up, text.c_str());
            continue;
        }
        const std::int64_t rounded = fraction > 50 ? below + 1 : below;
        QVERIFY2(outcome.text == std::to_string(rounded / 10), text.c_str());
    }
    QCOMPARE(halves, 10000);
}

QTEST_APPLESS_MAIN(DripRateTest)
#include "tst_drip_rate.moc"
