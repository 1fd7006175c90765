#include "qt/wrapped_label.h"

#include "forms/caption_wrap.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gelitora::qt {

namespace {

// Rounds a length in Qt's 1/64 pixel units to whole pixels as Qt's own metrics do (half up).
int roundLikeQt(qreal length)
{
    return static_cast<int>(std::floor(length + 0.5));
}

// A caption shaped once, as one unbroken line, and measured from there: the advance of a run of
// it is the distance between its ends, its ink the union of its words'. That is what shaping the
// run on its own gives, to within a pixel where a glyph kerns against a space (a quotation mark
// before one), at a fraction of the cost: the wrapping rule tries each word on the line so far.
class ShapedCaption
{
public:
    ShapedCaption(const QString &caption, const QFont &font)
        : m_layout(caption, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        m_layout.endLayout();
        // Each word's ink: candidate lines start and end at words.
        const QString &text = m_layout.text();
        for (qsizetype start = 0; start < text.size();) {
            if (text.at(start) == QLatin1Char(' ')) {
                ++start;
                continue;
            }
            qsizetype end = start;
            while (end < text.size() && text.at(end) != QLatin1Char(' '))
                ++end;
            Ink ink{start, end, std::numeric_limits<qreal>::max(),
                    std::numeric_limits<qreal>::lowest()};
            for (const QGlyphRun &run : m_layout.glyphRuns(int(start), int(end - start))) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < glyphs.size(); ++i) {
                    const QRectF box = run.rawFont().boundingRect(glyphs.at(i));
                    ink.left = std::min(ink.left, positions.at(i).x() + box.left());
                    ink.right = std::max(ink.right, positions.at(i).x() + box.right());
                }
            }
            m_ink.append(ink);
            start = end;
        }
    }

    // The advance of caption[from, to), in whole pixels.
    int advance(qsizetype from, qsizetype to) const { return roundLikeQt(x(to) - x(from)); }

    // The right edge of the ink of caption[from, to) as QFontMetrics::tightBoundingRect() gives it
    // for that text alone: spaces count with no width, at their place.
    int inkRight(qsizetype from, qsizetype to) const
    {
        const qreal origin = x(from);
        qreal left = std::numeric_limits<qreal>::max();
        qreal right = std::numeric_limits<qreal>::lowest();
        for (const Ink &ink : m_ink) {
            if (ink.start < from || ink.end > to)
                continue;
            left = std::min(left, ink.left - origin);
            right = std::max(right, ink.right - origin);
        }
        if (m_layout.text().at(from) == QLatin1Char(' '))
            left = std::min(left, 0.0);
        if (left > right)
            return -1;
        return roundLikeQt(left) + roundLikeQt(right - left) - 1;
    }

private:
    struct Ink {
        qsizetype start; // the word caption[start, end)
        qsizetype end;
        qreal left;
        qreal right;
    };

    qreal x(qsizetype position) const { return m_line.cursorToX(int(position)); }

    QTextLayout m_layout;
    QTextLine m_line;
    QList<Ink> m_ink;
};

} // namespace

QList<CaptionLine> wrapCaptionLines(const QString &caption, const QFont &font, int width)
{
    QList<CaptionLine> lines;
    if (caption.trimmed().isEmpty())
        return lines;
    const ShapedCaption shaped(caption, font);
    const std::u16string_view text(reinterpret_cast<const char16_t *>(caption.utf16()),
                                   std::size_t(caption.size()));
    const auto offset = [&](std::u16string_view part) {
        return qsizetype(part.data() - text.data());
    };
    const QFontMetrics metrics(font);
    const auto toQString = [](std::u16string_view line) {
        return QString(reinterpret_cast<const QChar *>(line.data()), qsizetype(line.size()));
    };
    // A line fits when both its advance and its ink do: a last glyph that reaches past its own
    // advance would otherwise lose a column of pixels at the label's edge. Measured from the
    // shaped caption where that leaves no doubt, and on its own, as drawn, near the edge.
    constexpr int kDoubt = 3;
    const auto fits = [&](std::u16string_view line) {
        const qsizetype from = offset(line);
        const qsizetype to = from + qsizetype(line.size());
        const int advance = shaped.advance(from, to);
        if (advance > width + kDoubt)
            return false;
        if (advance < width - kDoubt && shaped.inkRight(from, to) < width - kDoubt)
            return true;
        const QString alone = toQString(line);
        return metrics.horizontalAdvance(alone) <= width
               && metrics.tightBoundingRect(alone).right() < width;
    };
    for (const std::u16string_view line : forms::wrapCaption(text, fits)) {
        const QString alone = toQString(line);
        lines.append({alone, metrics.horizontalAdvance(alone)});
    }
    return lines;
}

QStringList wrapCaption(const QString &caption, const QFont &font, int width)
{
    QStringList texts;
    for (const CaptionLine &line : wrapCaptionLines(caption, font, width))
        texts.append(line.text);
    return texts;
}

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // the runs of spaces are part of the captions
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

QStringList WrappedLabel::lines() const
{
    QStringList texts;
    for (const Line &line : layoutLines())
        texts.append(line.text);
    return texts;
}

QList<QRect> WrappedLabel::lineRects() const
{
    QList<QRect> rects;
    for (const Line &line : layoutLines())
        rects.append(line.rect);
    return rects;
}

QList<WrappedLabel::Line> WrappedLabel::layoutLines() const
{
    const QFontMetrics metrics = fontMetrics();
    const QRect area = contentsRect();
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    const QList<CaptionLine> texts = wrapCaptionLines(this->text(), font(), area.width());
    const int lineHeight = metrics.height();
    int pitch = lineHeight;
    if (texts.size() > 1 && lineHeight * texts.size() > area.height()) {
        // Never closer than the letters above the baseline need.
        pitch = std::max(metrics.ascent() - metrics.descent(),
                         (area.height() - lineHeight) / int(texts.size() - 1));
    }
    QList<Line> placed;
    int top = area.top();
    for (const auto &[text, advance] : texts) {
        int left = area.left();
        if (horizontal & Qt::AlignRight)
            left = area.left() + area.width() - advance;
        else if (horizontal & Qt::AlignHCenter)
            left = area.left() + (area.width() - advance) / 2;
        placed.append({text, QRect(left, top, advance, lineHeight)});
        top += pitch;
    }
    return placed;
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const int ascent = fontMetrics().ascent();
    const int bottom = contentsRect().bottom();
    for (const Line &line : layoutLines()) {
        if (line.rect.top() > bottom)
            break;
        painter.drawText(line.rect.left(), line.rect.top() + ascent, line.text);
    }
}

} // namespace gelitora::qt
