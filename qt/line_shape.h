#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace gelitora::qt {

// A straight horizontal or vertical line of a given pixel width, drawn as a widget so that it
// takes its place in the front-to-back order among the labels. It is a plain painted strip: it
// never takes focus or mouse input, so whatever lies below it on the window still receives clicks,
// and its window leaves it out of the accessibility tree.
class LineShape : public QWidget
{
    Q_OBJECT

public:
    // The parent must already have its final size: the strip is clipped to it.
    LineShape(QPoint from, QPoint to, const QColor &colour, int strokeWidth, QWidget *parent);

    // The strip the stroke covers, in parent coordinates, before clipping to the parent.
    static QRect strokeRect(QPoint from, QPoint to, int strokeWidth);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace gelitora::qt
