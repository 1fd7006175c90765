/*
 * Draws a push button through the style with its text removed, then draws the caption itself,
 * centred and word-wrapped, inside the area the style gives for button contents. The caption
 * shifts with the bevel when the button is pressed or checked.
 */
#include "widgets/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace gelitora {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Enter and Escape must never press a button of the window.
    setAutoDefault(false);
    setDefault(false);
    // Fixed to the caption given here, so a later setText() leaves the spoken name unchanged.
    setAccessibleName(caption);
}

QRect WrappingButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Asked from the style with the button's current state, so it follows the bevel the style
    // draws.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear(); // bevel and focus frame only; the caption follows, wrapped
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = captionRect();
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        // Moves the caption by the style's own press offset, as the style does for its own text.
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    // isEnabled() picks the disabled colours for a disabled button.
    painter.drawItemText(area, kCaptionFlags, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace gelitora
