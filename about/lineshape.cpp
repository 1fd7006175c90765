#include "lineshape.h"

#include <QPalette>

QRect LineShape::strokeRect(QPoint from, QPoint to, int penWidth)
{
    // A stroke n pixels wide covers (n - 1) / 2 pixels before the segment and n / 2 after it,
    // on both axes, so the ends are covered as far as the sides.
    const int before = (penWidth - 1) / 2;
    const int after = penWidth / 2;
    const QRect segment = QRect(from, to).normalized();
    return segment.adjusted(-before, -before, after, after);
}

LineShape::LineShape(QPoint from, QPoint to, int penWidth, const QColor &colour, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(strokeRect(from, to, penWidth));
    QPalette linePalette = palette();
    linePalette.setColor(QPalette::Window, colour);
    setPalette(linePalette);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
