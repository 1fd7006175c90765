#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace calculator {

// A straight horizontal or vertical line of a given pixel width, its stroke centred on the
// segment. It is a plain painted strip: it never takes focus or mouse input, so whatever lies
// below it on the window still receives clicks.
class LineShape : public QWidget
{
    Q_OBJECT

public:
    LineShape(QPoint from, QPoint to, const QColor &colour, int strokeWidth, QWidget *parent);

    // The strip the stroke covers, in parent coordinates, before clipping to the parent.
    static QRect strokeRect(QPoint from, QPoint to, int strokeWidth);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace calculator
