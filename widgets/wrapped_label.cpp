/*
 * Wraps captions at spaces and draws them line by line in a QLabel. wrapCaption() measures each
 * candidate line with the given font metrics. layoutLines() runs it at the contents width and
 * places each line by the label's alignment. lines(), lineRects() and paintEvent() each take a
 * fresh layout, so all three agree for the same text, font and width.
 */
#include "widgets/wrapped_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace gelitora {

QStringList wrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    const auto fits = [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; };
    const auto isSpace = [](QChar c) { return c == QLatin1Char(' '); };

    QStringList lines;
    QString current;
    bool firstLine = true;
    qsizetype pos = 0;
    const qsizetype size = caption.size();
    // Each pass takes one run of spaces and the word after it. With 6 px per character and a width
    // of 50, "Add  to list" gives "Add  to" (42 px), then "list": the 72 px candidate fails, so
    // the line ends and the two spaces before "list" are dropped.
    while (pos < size) {
        const qsizetype spacesStart = pos;
        while (pos < size && isSpace(caption.at(pos)))
            ++pos;
        const QString spaces = caption.mid(spacesStart, pos - spacesStart);
        const qsizetype wordStart = pos;
        while (pos < size && !isSpace(caption.at(pos)))
            ++pos;
        const QString word = caption.mid(wordStart, pos - wordStart);

        if (word.isEmpty()) // trailing spaces: nothing follows them onto a line
            break;

        // On the first line a leading run of spaces counts as content, so the indent and the first
        // word must fit together.
        const bool lineIsEmpty = current.isEmpty() && (!firstLine || spaces.isEmpty());
        QString candidate = current + spaces + word;
        if (lineIsEmpty && !firstLine)
            candidate = word;
        if (fits(candidate) || lineIsEmpty) {
            // A word wider than the whole label stands alone on its line.
            current = candidate;
        } else {
            lines.append(current);
            current = word;
        }
        firstLine = false;
    }
    // An empty caption, or one of spaces only, gives no lines.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // the runs of spaces are part of the captions
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets QLabel's own size hints treat the caption as wrapping text; the lines themselves come
    // from wrapCaption().
    setWordWrap(true);
}

// Lays the caption out anew on each call, so the result follows the current width, font and text.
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
    // In a right-to-left layout visualAlignment swaps left and right, so the lines keep to the
    // mirrored edge.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    QList<Line> placed;
    int top = area.top();
    for (const QString &text : wrapCaption(this->text(), metrics, area.width())) {
        const int advance = metrics.horizontalAdvance(text);
        int left = area.left();
        // Centred, a 40 px line in a 100 px area starts 30 px in. A word wider than the area
        // starts before its left edge when centred or right-aligned.
        if (horizontal & Qt::AlignRight)
            left = area.left() + area.width() - advance;
        else if (horizontal & Qt::AlignHCenter)
            left = area.left() + (area.width() - advance) / 2;
        placed.append({text, QRect(left, top, advance, metrics.height())});
        top += metrics.height();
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
        // Stops at the first line that starts below the contents; a line only partly below is
        // still drawn and clipped.
        if (line.rect.top() > bottom)
            break;
        // The text is drawn from its baseline, one ascent below the line's top.
        painter.drawText(line.rect.left(), line.rect.top() + ascent, line.text);
    }
}

} // namespace gelitora
