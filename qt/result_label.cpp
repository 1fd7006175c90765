#include "qt/result_label.h"

#include "qt/classic_font.h"
#include "qt/wrapped_label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace gelitora::qt {

ResultLabel::ResultLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(caption);
    setAccessibleName(caption);
    // The sunken border is the entry fields' own, drawn by the same style primitive.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    setContentsMargins(border, border, border, border);
}

void ResultLabel::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    // The name a screen reader reads follows when the window announces the caption the change
    // ends on, not each step of it.
    emit changed();
}

ResultLabel::CaptionPlacement ResultLabel::captionPlacement() const
{
    const QRect area = contentsRect();
    QFont fitted = font();
    // Measured in the captions' raw fonts (captionFont()), each size a resized one.
    CaptionLine line = setCaptionLine(fitted, text());
    // Shrinks in whole pixels until the caption fits; an absurd result is small, never cut.
    const int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize();
    for (int pixels = size; pixels > 1; --pixels) {
        if (line.advance <= area.width())
            break;
        fitted.setPixelSize(pixels - 1);
        line = setCaptionLine(fitted, text());
    }
    const CaptionMetrics metrics = captionMetrics(captionFont(fitted));
    const int left = area.left() + (area.width() - line.advance) / 2;
    // From the top edge like the other labels; where the line is taller than the label, raise it
    // into the empty space above the digits so that the descent (a comma's tail) stays inside.
    const int baseline =
        std::min(area.top() + metrics.ascent, area.top() + area.height() - metrics.descent);
    return {fitted, QPoint(left, baseline)};
}

void ResultLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = rect();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contentsRect());
    const CaptionPlacement placement = captionPlacement();
    painter.setPen(palette().color(foregroundRole()));
    drawCaption(painter, setCaptionLine(placement.font, text()), placement.origin);
}

QRubberBand *ResultLabel::dragOutline() const
{
    return m_dragging ? m_outline : nullptr;
}

void ResultLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The outline lives on the window, above every control, and is clipped to it.
    if (!m_outline)
        m_outline = new QRubberBand(QRubberBand::Rectangle, window());
    m_grabOffset = event->position().toPoint();
    m_dragging = true;
    m_outline->resize(size());
    moveOutline(event->globalPosition().toPoint());
    m_outline->raise();
    m_outline->show();
    event->accept();
}

void ResultLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveOutline(event->globalPosition().toPoint());
    event->accept();
}

void ResultLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Dropping the outline anywhere does nothing.
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        m_outline->hide();
    }
    event->accept();
}

void ResultLabel::moveOutline(QPoint globalPointer)
{
    const QPoint topLeft = window()->mapFromGlobal(globalPointer - m_grabOffset);
    m_outline->move(topLeft);
}

} // namespace gelitora::qt
