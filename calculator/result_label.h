#pragma once

#include <QLabel>
#include <QPoint>

class QRubberBand;

namespace calculator {

// The result label. Assigning a different caption raises changed() at once, inside the
// assignment, so a handler that rewrites the caption runs nested; an equal caption raises
// nothing. Pressing the mouse on it drags an outline of the label with the pointer.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResultLabel(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    // The outline being dragged, or nullptr when no drag runs.
    QRubberBand *dragOutline() const;

signals:
    void changed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveOutline(QPoint globalPointer);

    QRubberBand *m_outline = nullptr;
    QPoint m_grabOffset;
    bool m_dragging = false;
};

} // namespace calculator
