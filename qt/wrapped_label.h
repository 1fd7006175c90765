#pragma once

#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>

class QFont;
class QPainter;
class QRawFont;

namespace gelitora::qt {

// A raw font's vertical metrics in whole pixels, as QFontMetrics gives them for the same font.
struct CaptionMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
};
CaptionMetrics captionMetrics(const QRawFont &font);

// A line of caption text set in the font's raw font (see captionFont()), with the same fallback
// fonts for glyphs it lacks: its advance as QFontMetrics::horizontalAdvance() gives it, and its
// glyphs, which drawCaption() draws glyph for glyph as QPainter::drawText() draws the text in the
// font.
struct CaptionLine {
    QString text;
    int advance = 0;
    QList<QGlyphRun> glyphs; // placed from the line's top left
    qreal ascent = 0;        // the baseline below the top, as placed
};
CaptionLine setCaptionLine(const QFont &font, const QString &text);
void drawCaption(QPainter &painter, const CaptionLine &line, QPoint baseline);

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
        CaptionLine caption;
        QRect rect;
    };
    // Wraps once and places each line; measuring is the costly part of drawing.
    QList<Line> layoutLines() const;
};

} // namespace gelitora::qt
