#include "qt/wrapped_label.h"

#include "forms/caption_wrap.h"
#include "forms/layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace gelitora::qt {

QStringList wrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    // A line fits when both its advance and its ink do: a last glyph that reaches past its own
    // advance would otherwise lose a column of pixels at the label's edge.
    const auto fits = [&](std::u16string_view line) {
        const QString text = QString::fromRawData(reinterpret_cast<const QChar *>(line.data()),
                                                  qsizetype(line.size()));
        return metrics.horizontalAdvance(text) <= width
               && metrics.tightBoundingRect(text).right() < width;
    };
    QStringList lines;
    for (const std::u16string_view line :
         forms::wrapCaption(std::u16string_view(reinterpret_cast<const char16_t *>(caption.utf16()),
                                                std::size_t(caption.size())),
                            fits))
        lines.append(QString(reinterpret_cast<const QChar *>(line.data()), qsizetype(line.size())));
    return lines;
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
    const QStringList texts = wrapCaption(this->text(), metrics, area.width());
    const int lineHeight = metrics.height();
    const int pitch = forms::linePitch(int(texts.size()), lineHeight, metrics.ascent(),
                                       metrics.descent(), area.height());
    QList<Line> placed;
    int top = area.top();
    for (const QString &text : texts) {
        const int advance = metrics.horizontalAdvance(text);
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
