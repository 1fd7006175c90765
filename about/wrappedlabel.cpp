/*
 * Draws a label's text with its own greedy word wrap in place of QLabel's. wrapCaption splits the
 * caption into lines at spaces by measured pixel width. lines applies it to the current text, font
 * and contents width, and paintEvent draws the lines top down until the bottom edge. Leading
 * spaces survive only on the first line, where they act as an indent.
 */
#include "wrappedlabel.h"

#include <QFontMetrics>
#include <QPainter>

// Example: if "ab cd" fits the width but "ab cd ef" does not, the pieces ("", "ab"), (" ", "cd")
// and (" ", "ef") give the lines "ab cd" and "ef". A caption of only spaces gives no lines.
QStringList wrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    const auto fits = [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; };
    const auto isSpace = [](QChar c) { return c == QLatin1Char(' '); };

    QStringList lines;
    QString current;
    bool firstLine = true;
    qsizetype pos = 0;
    const qsizetype size = caption.size();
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

        const bool lineIsEmpty = current.isEmpty() && (!firstLine || spaces.isEmpty());
        QString candidate = current + spaces + word;
        // Later lines start at the word itself, without the spaces before it.
        if (lineIsEmpty && !firstLine)
            candidate = word;
        if (fits(candidate) || lineIsEmpty) {
            // A word wider than the whole label stands alone on its line.
            current = candidate;
        } else {
            // The spaces before the word are dropped at the break.
            lines.append(current);
            current = word;
        }
        firstLine = false;
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

QStringList WrappedLabel::lines() const
{
    // Recomputed on every call, so a new text, font or width takes effect at the next paint.
    return wrapCaption(text(), fontMetrics(), contentsRect().width());
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics = fontMetrics();
    const QRect area = contentsRect();
    int top = area.top();
    for (const QString &line : lines()) {
        // drawText places text by its baseline, so ascent is added to the line's top.
        painter.drawText(area.left(), top + metrics.ascent(), line);
        top += metrics.height();
        // A line that starts above the bottom is drawn even if it runs past it, and the widget
        // clips the rest.
        if (top >= area.bottom())
            break;
    }
}
