#pragma once

#include <QLabel>
#include <QPoint>

class QRubberBand;

namespace gelitora::qt {

// The result label. Assigning a different caption raises changed() at once, inside the
// assignment, so a handler that rewrites the caption runs nested; an equal caption raises
// nothing. Pressing the mouse on it drags an outline of the label with the pointer.
// The caption is always drawn whole: a clipped digit or a comma cut down to a point would
// show a different number.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResultLabel(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    // The outline being dragged, or nullptr when no drag runs.
    QRubberBand *dragOutline() const;

    // How the caption is drawn: the label's font, made smaller only when the caption would not
    // fit its width, and the start of its baseline, as high as the line allows without cutting
    // off anything below the baseline.
    struct CaptionPlacement {
        QFont font;
        QPoint origin;
    };
    CaptionPlacement captionPlacement() const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveOutline(QPoint globalPointer);

    QRubberBand *m_outline = nullptr;
    QPoint m_grabOffset;
    bool m_dragging = false;
};

} // namespace gelitora::qt
