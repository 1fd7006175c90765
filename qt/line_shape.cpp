#include "qt/line_shape.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace gelitora::qt {

namespace {

// A window's accessible children less its line shapes: they are paint only, and a screen
// reader would list each of them as an unnamed object.
class WindowWithoutLines : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override { return shownChildren().value(index); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> shown;
        const int count = QAccessibleWidget::childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface *child = QAccessibleWidget::child(index);
            if (child && !qobject_cast<LineShape *>(child->object()))
                shown.append(child);
        }
        return shown;
    }
};

// Answers for the program's own windows, which are plain QWidgets, and for nothing of Qt's. The
// lines are looked for each time the children are listed, so it does not matter when a window
// is first asked about.
QAccessibleInterface *windowWithoutLines(const QString &key, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    const QMetaObject *type = widget->metaObject();
    const QLatin1String className(type->className());
    if (key != className || !className.startsWith(QLatin1String("gelitora::"))
        || type->superClass() != &QWidget::staticMetaObject) {
        return nullptr;
    }
    return new WindowWithoutLines(widget); // the role Qt gives any plain window
}

} // namespace

LineShape::LineShape(QRect stroke, const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    Q_ASSERT(parent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    static const bool hiddenFromScreenReaders = [] {
        QAccessible::installFactory(windowWithoutLines);
        return true;
    }();
    Q_UNUSED(hiddenFromScreenReaders);
    // A stroke along the window's edge is cut to the part inside the window, as the frame
    // bands are meant to look.
    setGeometry(stroke.intersected(parent->rect()));
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace gelitora::qt
