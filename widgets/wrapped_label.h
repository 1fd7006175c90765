#pragma once

#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>

class QFontMetrics;

namespace gelitora {

// Splits a caption into the lines a classic label shows: words break only at spaces, a run of
// spaces takes up room like any text, and where a line breaks inside a run the rest of the run is
// dropped so the next line starts with the next word. Spaces at the very start indent line one.
QStringList wrapCaption(const QString &caption, const QFontMetrics &metrics, int width);

// A label that shows its caption from the top edge, wrapped by wrapCaption() within its width,
// each line placed by the label's horizontal alignment (left, right or centred).
// Qt's own word wrap lets runs of spaces hang past the edge and breaks after punctuation such as
// "/", which moves words to other lines than the captions were written for.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget *parent = nullptr);

    // The lines as drawn at the label's current width and font.
    QStringList lines() const;

    // Where each of lines() is drawn: its advance wide, one line high, in label coordinates.
    QList<QRect> lineRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QString text;
        QRect rect;
    };
    // Wraps once and places each line; measuring is the costly part of drawing.
    QList<Line> layoutLines() const;
};

} // namespace gelitora
