#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

// A straight horizontal or vertical line of a given pixel width, drawn as a widget so that it
// takes its place in the front-to-back order among the labels. The stroke is centred on the
// segment; the parent clips whatever falls outside the window.
class LineShape : public QWidget
{
    Q_OBJECT

public:
    LineShape(QPoint from, QPoint to, int penWidth, const QColor &colour, QWidget *parent = nullptr);

    // The pixels the stroke covers, in the parent's coordinates.
    static QRect strokeRect(QPoint from, QPoint to, int penWidth);
};
