#include "qt/wrapped_label.h"

#include "forms/about_window.h"
#include "forms/calculator_window.h"
#include "forms/caption_wrap.h"
#include "forms/layout.h"
#include "qt/classic_font.h"
#include "tests/forms/rows/wrap_rows.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QtTest>

using gelitora::qt::CaptionLine;
using gelitora::qt::wrapCaption;
using gelitora::qt::wrapCaptionLines;
using gelitora::qt::WrappedLabel;

namespace {

// The wrapping rule measured the plain way: each candidate line shaped on its own, by
// QFontMetrics.
QList<CaptionLine> wrapMeasuringEachLine(const QString &caption, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    const auto toQString = [](std::u16string_view line) {
        return QString(reinterpret_cast<const QChar *>(line.data()), qsizetype(line.size()));
    };
    const auto fits = [&](std::u16string_view line) {
        const QString text = toQString(line);
        return metrics.horizontalAdvance(text) <= width
               && metrics.tightBoundingRect(text).right() < width;
    };
    QList<CaptionLine> lines;
    for (const std::u16string_view line : gelitora::forms::wrapCaption(
             std::u16string_view(reinterpret_cast<const char16_t *>(caption.utf16()),
                                 std::size_t(caption.size())),
             fits))
        lines.append({toQString(line), metrics.horizontalAdvance(toQString(line)), {}, 0});
    return lines;
}

} // namespace

// Widths are given as the advance of a sample text, so the cases hold for any font.
class TestWrappedLabel : public QObject
{
    Q_OBJECT

private slots:
    void wrapsLikeAClassicLabel_data();
    void wrapsLikeAClassicLabel();
    void placesEachLineByAlignment_data();
    void placesEachLineByAlignment();
    void measuresAsEachLineAlone_data();
    void measuresAsEachLineAlone();
    void drawsAsDrawTextDoes_data();
    void drawsAsDrawTextDoes();
};

void TestWrappedLabel::wrapsLikeAClassicLabel_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("widthOf"); // the label is exactly as wide as this text
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<QStringList>("lines");
    const auto qt = [](std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    for (const gelitora::forms::rows::WrapRow &row : gelitora::forms::rows::kWrapRows) {
        QStringList lines;
        for (std::string_view line : row.lines)
            if (!line.empty())
                lines << qt(line);
        QTest::newRow(row.name) << qt(row.caption) << qt(row.widthOf) << row.extra << lines;
    }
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
    QCOMPARE(wrapCaption(caption, label.font(), width), lines);

    // The widget wraps at its own contents width.
    label.setText(caption);
    label.resize(width, 100);
    QCOMPARE(label.lines(), lines);
}

void TestWrappedLabel::placesEachLineByAlignment_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("widthOf"); // the label is as wide as this text plus 20 pixels
    QTest::addColumn<int>("alignment");

    const QString sp3(3, QLatin1Char(' '));
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const int right = Qt::AlignRight | Qt::AlignTop;
    const int centre = Qt::AlignHCenter | Qt::AlignTop;

    QTest::newRow("left") << "aaaa bb c"
                          << "aaaa bb" << left;
    QTest::newRow("right") << "aaaa bb c"
                           << "aaaa bb" << right;
    QTest::newRow("centre") << "aaaa bb c"
                            << "aaaa bb" << centre;
    // Leading spaces take room, so they push an indented first line away from the left edge
    // but not away from the right one.
    QTest::newRow("right, indented first line") << sp3 + "aa bbbb" << sp3 + "aa" << right;
    QTest::newRow("centre, indented first line") << sp3 + "aa bbbb" << sp3 + "aa" << centre;
    // One word on one line, as a heading is.
    QTest::newRow("right, single word") << "Heading"
                                        << "Heading Heading" << right;
    QTest::newRow("centre, single word") << "Heading"
                                         << "Heading Heading" << centre;
    QTest::newRow("leading edge is left") << "aaaa bb c"
                                          << "aaaa bb" << int(Qt::AlignLeading);
    QTest::newRow("trailing edge is right") << "aaaa bb c"
                                            << "aaaa bb" << int(Qt::AlignTrailing);
}

void TestWrappedLabel::placesEachLineByAlignment()
{
    QFETCH(QString, caption);
    QFETCH(QString, widthOf);
    QFETCH(int, alignment);

    WrappedLabel label;
    label.setAlignment(Qt::Alignment(alignment));
    label.setText(caption);
    const QFontMetrics metrics = label.fontMetrics();
    label.resize(metrics.horizontalAdvance(widthOf) + 20, 100);
    const int width = label.width();

    const QStringList lines = label.lines();
    const QList<QRect> rects = label.lineRects();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(rects.size(), lines.size());
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(alignment))
        & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect rect = rects.at(i);
        QCOMPARE(rect.top(), int(i) * metrics.height());
        QCOMPARE(rect.width(), metrics.horizontalAdvance(lines.at(i)));
        QVERIFY(rect.width() < width); // every case leaves room to see where the line went
        if (horizontal == Qt::AlignLeft)
            QCOMPARE(rect.left(), 0);
        else if (horizontal == Qt::AlignRight)
            QCOMPARE(rect.left() + rect.width(), width);
        else
            QVERIFY(qAbs(rect.left() - (width - rect.left() - rect.width())) <= 1);
    }

    // The ink of each line lies where its rectangle says: dark text on a white label.
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
    label.setAutoFillBackground(true);
    const QImage picture = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int slack = 2; // glyph bearings may reach a pixel or two past the advance
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect rect = rects.at(i);
        int inkLeft = width;
        int inkRight = -1;
        for (int y = rect.top(); y < rect.top() + rect.height(); ++y)
            for (int x = 0; x < width; ++x)
                if (qGray(picture.pixel(x, y)) < 128) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        QVERIFY2(inkRight >= 0, qPrintable(QStringLiteral("no ink on line %1").arg(i)));
        QVERIFY2(inkLeft >= rect.left() - slack && inkRight <= rect.right() + slack,
                 qPrintable(QStringLiteral("line %1 inked %2..%3, placed %4..%5")
                                .arg(i)
                                .arg(inkLeft)
                                .arg(inkRight)
                                .arg(rect.left())
                                .arg(rect.right())));
        // A line's own letters start at its first non-space character.
        const int firstLetter = rect.left()
                                + metrics.horizontalAdvance(lines.at(i).left(
                                    lines.at(i).size() - lines.at(i).trimmed().size()));
        QVERIFY(inkLeft >= firstLetter - slack);
    }
}

void TestWrappedLabel::measuresAsEachLineAlone_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("width");

    using gelitora::forms::Kind;
    for (const gelitora::forms::Window *window :
         {&gelitora::forms::kCalculatorWindow, &gelitora::forms::kAboutWindow}) {
        for (const gelitora::forms::Control &control : window->controls) {
            if ((control.kind != Kind::Label && control.kind != Kind::Button)
                || control.caption.empty())
                continue;
            QTest::addRow("%.*s.%.*s", int(window->name.size()), window->name.data(),
                          int(control.name.size()), control.name.data())
                << QString::fromUtf8(control.caption.data(), qsizetype(control.caption.size()))
                << gelitora::qt::classicFont(control.font.points, control.font.bold)
                << gelitora::forms::pixels(control.rect.width, gelitora::forms::kDesignDpi);
        }
    }
}

// Each caption is shaped once and its candidate lines measured from there, which must give
// what shaping each candidate on its own gives: the same lines with the same advances, at the
// control's width and at every width down to the narrower caption area of a button.
void TestWrappedLabel::measuresAsEachLineAlone()
{
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    QFETCH(int, width);
    for (int w = width - 16; w <= width + 2; ++w) {
        const QList<CaptionLine> expected = wrapMeasuringEachLine(caption, font, w);
        const QList<CaptionLine> lines = wrapCaptionLines(caption, font, w);
        QStringList expectedText, text;
        for (const CaptionLine &line : expected)
            expectedText << QStringLiteral("%1 (%2)").arg(line.text).arg(line.advance);
        for (const CaptionLine &line : lines)
            text << QStringLiteral("%1 (%2)").arg(line.text).arg(line.advance);
        QVERIFY2(text == expectedText,
                 qPrintable(QStringLiteral("at %1 px: %2\nnot %3")
                                .arg(w)
                                .arg(text.join(u'|'), expectedText.join(u'|'))));
    }
}

void TestWrappedLabel::drawsAsDrawTextDoes_data()
{
    measuresAsEachLineAlone_data();
    // A character the windows' font lacks comes from a fallback font, as drawText() takes it.
    QTest::addRow("fallback glyph")
        << QStringLiteral("Готово \u2713 \u2713\u2713") << gelitora::qt::classicFont(8.25) << 200;
}

// Captions are set in raw fonts resized from one set up per weight; each line must come out
// pixel for pixel as QPainter::drawText() draws it in the control's own font.
void TestWrappedLabel::drawsAsDrawTextDoes()
{
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    QFETCH(int, width);
    const QFontMetrics metrics(font);
    for (const CaptionLine &line : wrapCaptionLines(caption, font, width)) {
        QCOMPARE(line.advance, metrics.horizontalAdvance(line.text));
        const QSize size(line.advance + 8, metrics.height() + 4);
        QImage drawn(size, QImage::Format_RGB32);
        QImage expected(size, QImage::Format_RGB32);
        for (QImage *image : {&drawn, &expected})
            image->fill(Qt::white);
        const QPoint baseline(3, 2 + metrics.ascent());
        {
            QPainter painter(&drawn);
            painter.setPen(Qt::black);
            gelitora::qt::drawCaption(painter, line, baseline);
        }
        {
            QPainter painter(&expected);
            painter.setPen(Qt::black);
            painter.setFont(font);
            painter.drawText(baseline, line.text);
        }
        QVERIFY2(drawn == expected, qPrintable(line.text));
    }
}

QTEST_MAIN(TestWrappedLabel)
#include "tst_wrapped_label.moc"
