#include "widgets/line_shape.h"

#include <QPainter>

#include <algorithm>

namespace gelitora {

LineShape::LineShape(QPoint from, QPoint to, const QColor &colour, int strokeWidth, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    Q_ASSERT(parent);
    Q_ASSERT(from.x() == to.x() || from.y() == to.y());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A stroke along the window's edge is cut to the part inside the window, as the frame
    // bands are meant to look.
    setGeometry(strokeRect(from, to, strokeWidth).intersected(parent->rect()));
}

QRect LineShape::strokeRect(QPoint from, QPoint to, int strokeWidth)
{
    // An odd width sits symmetrically on the segment's pixel; an even one has its extra pixel
    // before it, as the classic pens draw.
    const int before = strokeWidth / 2;
    if (from.y() == to.y()) {
        const int left = std::min(from.x(), to.x());
        const int right = std::max(from.x(), to.x());
        return QRect(left, from.y() - before, right - left + 1, strokeWidth);
    }
    const int top = std::min(from.y(), to.y());
    const int bottom = std::max(from.y(), to.y());
    return QRect(from.x() - before, top, strokeWidth, bottom - top + 1);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace gelitora
