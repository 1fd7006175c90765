#pragma once

#include <QColor>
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
    // `stroke` is the strip the line covers in the parent (forms::strokeRect); the parent must
    // already have its final size: the strip is clipped to it.
    LineShape(QRect stroke, const QColor &colour, QWidget *parent);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace gelitora::qt
