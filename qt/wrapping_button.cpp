#include "qt/wrapping_button.h"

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
    return wrapCaption(text(), fontMetrics(), captionRect().width());
}

QList<QRect> WrappingButton::lineRects() const
{
    const QFontMetrics metrics = fontMetrics();
    const QRect area = captionRect();
    const QStringList texts = lines();
    const int lineHeight = metrics.height();
    const int lines = int(texts.size());
    const int pitch =
        forms::linePitch(lines, lineHeight, metrics.ascent(), metrics.descent(), area.height());
    int top = area.top() + forms::firstLineTop(lines, pitch, lineHeight, area.height(), true);
    QList<QRect> rects;
    for (const QString &line : texts) {
        const int advance = metrics.horizontalAdvance(line);
        rects.append(QRect(area.left() + (area.width() - advance) / 2, top, advance, lineHeight));
        top += pitch;
    }
    return rects;
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // bevel and focus frame only; the caption follows, wrapped
    painter.drawControl(QStyle::CE_PushButton, option);

    QPoint shift;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        shift = {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                 style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)};
    }
    painter.setFont(font());
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
    const int ascent = fontMetrics().ascent();
    const QStringList texts = lines();
    const QList<QRect> rects = lineRects();
    for (qsizetype i = 0; i < texts.size(); ++i)
        painter.drawText(rects.at(i).topLeft() + shift + QPoint(0, ascent), texts.at(i));
}

} // namespace gelitora::qt
