#pragma once

#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>

class QFont;

namespace gelitora::qt {

// A line of a wrapped caption and its advance in pixels, as QFontMetrics::horizontalAdvance()
// gives it.
struct CaptionLine {
    QString text;
    int advance = 0;
};

// Breaks a caption into lines by the windows' one wrapping rule (forms/caption_wrap.h),
// measured with this font; a line fits when its advance and its ink both do.
QList<CaptionLine> wrapCaptionLines(const QString &caption, const QFont &font, int width);

// The texts of wrapCaptionLines().
QStringList wrapCaption(const QString &caption, const QFont &font, int width);

// A label that shows its caption from the top edge, wrapped by wrapCaption() within its width,
// each line placed by the label's horizontal alignment (left, right or centred). Where the lines
// would not fit the height at the font's own spacing, they move closer together, so that the
// last one keeps its descenders inside the label.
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

} // namespace gelitora::qt
