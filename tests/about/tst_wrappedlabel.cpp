/*
 * Table-driven test that wrapCaption and a WrappedLabel widget split a caption into the same lines
 * at one width. Each row sets that width as the advance of a sample text in the label's font, plus
 * a pixel offset. The expected lines are then checked against the free function and, separately,
 * against the label after it is resized to that width.
 */
#include "about/wrappedlabel.h"

#include <QFontMetrics>
#include <QtTest>

// Widths are given as the advance of a sample text, so the cases hold for any font.
class TestWrappedLabel : public QObject
{
    Q_OBJECT

private slots:
    void wrapsLikeAClassicLabel_data();
    void wrapsLikeAClassicLabel();
};

void TestWrappedLabel::wrapsLikeAClassicLabel_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("widthOf"); // the label is exactly as wide as this text
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<QStringList>("lines");

    const QString sp3(3, QLatin1Char(' '));
    const QString sp40(40, QLatin1Char(' '));

    QTest::newRow("space run kept inside a line")
        << "aa" + sp3 + "bb cc" << "aa" + sp3 + "bb cc" << 0 << QStringList{"aa" + sp3 + "bb cc"};
    // One pixel short of the whole caption, so the three-space run cannot stay on the line: bb
    // moves down and the run appears on neither line.
    QTest::newRow("space run pushes the next word down")
        << "aa" + sp3 + "bb" << "aa" + sp3 + "bb" << -1 << QStringList{"aa", "bb"};
    // The label fits aa and three spaces, so the break falls inside the forty-space run and none
    // of the run survives.
    QTest::newRow("break inside a run drops the rest of it")
        << "aa" + sp40 + "bb" << "aa" + sp3 << 0 << QStringList{"aa", "bb"};
    QTest::newRow("leading spaces indent the first line only")
        << sp3 + "aa bb" << sp3 + "aa" << 0 << QStringList{sp3 + "aa", "bb"};
    QTest::newRow("words break at spaces only, punctuation included")
        << QString("( aa )") << QString("( a") << 0 << QStringList{"(", "aa", ")"};
    QTest::newRow("hyphen is not a break")
        << QString("aa-bb cc") << QString("aa-b") << 0 << QStringList{"aa-bb", "cc"};
    QTest::newRow("trailing space adds no line")
        << QString("aa bb ") << QString("aa bb") << 0 << QStringList{"aa bb"};
    // The long word gets a line of its own even though it overflows, rather than being cut.
    QTest::newRow("word wider than the label stands alone")
        << QString("a bbbbbbbb c") << QString("a b") << 0 << QStringList{"a", "bbbbbbbb", "c"};
    QTest::newRow("empty caption") << QString() << QString("a") << 0 << QStringList{};
}

void TestWrappedLabel::wrapsLikeAClassicLabel()
{
    QFETCH(QString, caption);
    QFETCH(QString, widthOf);
    QFETCH(int, extraWidth);
    QFETCH(QStringList, lines);

    WrappedLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    const int width = metrics.horizontalAdvance(widthOf) + extraWidth;
    QCOMPARE(wrapCaption(caption, metrics, width), lines);

    // The widget wraps at its own contents width.
    label.setText(caption);
    // Height 100 plays no part; only the width drives the wrapping.
    label.resize(width, 100);
    QCOMPARE(label.lines(), lines);
}

QTEST_MAIN(TestWrappedLabel)
#include "tst_wrappedlabel.moc"
