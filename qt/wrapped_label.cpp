#include "qt/wrapped_label.h"

#include "forms/caption_wrap.h"
#include "forms/layout.h"
#include "qt/classic_font.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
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

// Lays a text out as one unbroken line.
void layOutOneLine(QTextLayout &layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// A caption shaped once, as one unbroken line, and measured from there: the advance of a run of
// it is the distance between its ends. That is what shaping the run on its own gives, to within
// a pixel where a glyph kerns against a space (a quotation mark before one), at a fraction of the
// cost: the wrapping rule tries each word on the line so far.
class ShapedCaption
{
public:
    ShapedCaption(const QString &caption, const QRawFont &font)
        : m_layout(caption)
        , m_font(font)
    {
        m_layout.setRawFont(font);
        layOutOneLine(m_layout);
        m_line = m_layout.lineAt(0);
    }

    // The advance of caption[from, to), in whole pixels.
    int advance(qsizetype from, qsizetype to) const { return roundLikeQt(x(to) - x(from)); }

    // About where the ink of caption[from, to) ends: its advance and as far as its last glyph
    // reaches past its own.
    int inkRight(qsizetype from, qsizetype to) const
    {
        const QChar last = m_layout.text().at(to - 1);
        auto found = m_overhang.constFind(last);
        if (found == m_overhang.constEnd()) {
            const QList<quint32> glyphs = m_font.glyphIndexesForString(QString(last));
            qreal overhang = 0;
            if (!glyphs.isEmpty()) {
                const QList<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
                overhang = m_font.boundingRect(glyphs.first()).right() - advances.first().x();
            }
            found = m_overhang.insert(last, overhang);
        }
        return roundLikeQt(x(to) - x(from) + *found);
    }

private:
    qreal x(qsizetype position) const { return m_line.cursorToX(int(position)); }

    QTextLayout m_layout;
    QRawFont m_font;
    QTextLine m_line;
    mutable QHash<QChar, qreal> m_overhang;
};

} // namespace

CaptionMetrics captionMetrics(const QRawFont &font)
{
    const int ascent = roundLikeQt(font.ascent());
    const int descent = roundLikeQt(font.descent());
    return {ascent, descent, ascent + descent};
}

CaptionLine setCaptionLine(const QFont &font, const QString &text)
{
    QTextLayout layout(text);
    // A glyph the raw font lacks comes from the fonts a QFont would fall back to.
    layout.setRawFont(captionFont(font));
    layOutOneLine(layout);
    const QTextLine line = layout.lineAt(0);
    return {text, roundLikeQt(line.cursorToX(int(text.size()))), layout.glyphRuns(), line.ascent()};
}

void drawCaption(QPainter &painter, const CaptionLine &line, QPoint baseline)
{
    // The glyphs' own places, their baseline moved to the whole pixel given.
    const QPointF origin(baseline.x(), baseline.y() - line.ascent);
    for (const QGlyphRun &run : line.glyphs)
        painter.drawGlyphRun(origin, run);
}

QList<CaptionLine> wrapCaptionLines(const QString &caption, const QFont &font, int width)
{
    QList<CaptionLine> lines;
    if (caption.trimmed().isEmpty())
        return lines;
    const QRawFont raw = captionFont(font);
    const ShapedCaption shaped(caption, raw);
    const std::u16string_view text(reinterpret_cast<const char16_t *>(caption.utf16()),
                                   std::size_t(caption.size()));
    const auto offset = [&](std::u16string_view part) {
        return qsizetype(part.data() - text.data());
    };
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
        return setCaptionLine(font, alone).advance <= width
               && QFontMetrics(font).tightBoundingRect(alone).right() < width;
    };
    for (const std::u16string_view line : forms::wrapCaption(text, fits))
        lines.append(setCaptionLine(font, toQString(line)));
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
        texts.append(line.caption.text);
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
    const CaptionMetrics metrics = captionMetrics(captionFont(font()));
    const QRect area = contentsRect();
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    const QList<CaptionLine> texts = wrapCaptionLines(this->text(), font(), area.width());
    const int lineHeight = metrics.height;
    const int pitch = forms::linePitch(int(texts.size()), lineHeight, metrics.ascent,
                                       metrics.descent, area.height());
    QList<Line> placed;
    int top = area.top();
    for (const CaptionLine &line : texts) {
        int left = area.left();
        if (horizontal & Qt::AlignRight)
            left = area.left() + area.width() - line.advance;
        else if (horizontal & Qt::AlignHCenter)
            left = area.left() + (area.width() - line.advance) / 2;
        placed.append({line, QRect(left, top, line.advance, lineHeight)});
        top += pitch;
    }
    return placed;
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int ascent = captionMetrics(captionFont(font())).ascent;
    const int bottom = contentsRect().bottom();
    for (const Line &line : layoutLines()) {
        if (line.rect.top() > bottom)
            break;
        drawCaption(painter, line.caption, QPoint(line.rect.left(), line.rect.top() + ascent));
    }
}

} // namespace gelitora::qt
