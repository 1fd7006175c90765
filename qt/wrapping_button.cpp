/*
 * Draws a QPushButton's bevel and focus frame through the style, then paints its caption itself as
 * centred, wrapped lines. placedLines() does all the measuring: it wraps the text to the style's
 * contents rectangle and stacks the lines by the forms line pitch and first-line offset. lines(),
 * lineRects() and paintEvent() all read from it.
 */
#include "qt/wrapping_button.h"

#include "qt/classic_font.h"
#include "qt/wrapped_label.h"

#include "forms/layout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace gelitora::qt {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Enter and Escape must never press a button of the window.
    setAutoDefault(false);
    setDefault(false);
    // Set once from the constructor's caption; a later setText() leaves this explicit name as it
    // is.
    setAccessibleName(caption);
}

QRect WrappingButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QStringList WrappingButton::lines() const
{
    QStringList texts;
    for (const PlacedLine &line : placedLines())
        texts.append(line.caption.text);
    return texts;
}

QList<QRect> WrappingButton::lineRects() const
{
    QList<QRect> rects;
    for (const PlacedLine &line : placedLines())
        rects.append(line.rect);
    return rects;
}

QList<WrappingButton::PlacedLine> WrappingButton::placedLines() const
{
    const QRect area = captionRect();
    // Wrapped afresh on every call, so a new size or font shows from the next paint.
    const QList<CaptionLine> texts = wrapCaptionLines(text(), font(), area.width());
    const auto metrics = captionMetrics(captionFont(font()));
    const int lineHeight = metrics.height;
    const int lines = int(texts.size());
    const int pitch =
        forms::linePitch(lines, lineHeight, metrics.ascent, metrics.descent, area.height());
    // Unlike WrappedLabel, which starts at the top edge, the first line here is offset within the
    // contents height by forms::firstLineTop.
    int top = area.top() + forms::firstLineTop(lines, pitch, lineHeight, area.height(), true);
    QList<PlacedLine> placed;
    for (const CaptionLine &line : texts) {
        // Centred by integer division: a 61-pixel line in an 80-pixel area starts 9 pixels in.
        placed.append({line, QRect(area.left() + (area.width() - line.advance) / 2, top,
                                   line.advance, lineHeight)});
        top += pitch;
    }
    return placed;
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // bevel and focus frame only; the caption follows, wrapped
    painter.drawControl(QStyle::CE_PushButton, option);

    QPoint shift;
    // A pressed or checked button moves its caption by the style's button shift, as a standard
    // push button moves its text.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        shift = {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                 style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)};
    }
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
    const int ascent = captionMetrics(captionFont(font())).ascent;
    for (const PlacedLine &line : placedLines())
        drawCaption(painter, line.caption, line.rect.topLeft() + shift + QPoint(0, ascent));
}

} // namespace gelitora::qt
