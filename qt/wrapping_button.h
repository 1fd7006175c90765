#pragma once

#include "qt/wrapped_label.h"

#include <QPushButton>
#include <QStringList>

namespace gelitora::qt {

// A raised push button whose caption is centred and wraps at spaces only, by the same rule as
// the labels (wrapCaption): "мкг/кг/мин" stays whole. It stays a QPushButton for focus, Space,
// mouse and accessibility; only the caption is drawn differently. It is never the window's
// default button; what Enter does on it is the window's behaviour.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

    // Where the caption is laid out, inside the bevel.
    QRect captionRect() const;

    // The caption's lines as drawn at the button's current size and font.
    QStringList lines() const;

    // Where each of lines() is drawn, in button coordinates, before the pressed shift.
    QList<QRect> lineRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct PlacedLine {
        CaptionLine caption;
        QRect rect;
    };
    // Wraps once and places each line; measuring is the costly part of drawing.
    QList<PlacedLine> placedLines() const;
};

} // namespace gelitora::qt
