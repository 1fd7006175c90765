#include "qt/device_pixel_accessibility.h"

#include "qt/line_shape.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace gelitora::qt {

namespace {

// Qt scales a screen about its top left corner, which keeps its place: a point's distance from
// that corner grows by the screen's factor.
const QScreen *screenOf(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    const QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QPoint toDevice(const QPoint &point, const QScreen *screen)
{
    if (!screen)
        return point;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return origin
           + QPoint(qRound((point.x() - origin.x()) * ratio),
                    qRound((point.y() - origin.y()) * ratio));
}

QPoint fromDevice(const QPoint &point, const QScreen *screen)
{
    if (!screen)
        return point;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return origin
           + QPoint(static_cast<int>(std::floor((point.x() - origin.x()) / ratio)),
                    static_cast<int>(std::floor((point.y() - origin.y()) / ratio)));
}

QRect toDevice(const QRect &rect, const QScreen *screen)
{
    if (!screen || rect.isEmpty())
        return rect;
    return QRect(toDevice(rect.topLeft(), screen),
                 toDevice(rect.topLeft() + QPoint(rect.width(), rect.height()), screen)
                     - QPoint(1, 1));
}

// A widget's interface as Qt makes it, with every place in device pixels. The text of a field
// has places too (a character's box, the character at a point), so this is also the field's text
// interface; every other interface is Qt's own.
class DevicePixelInterface : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    DevicePixelInterface(QAccessibleInterface *qtOwn)
        : m_qt(qtOwn)
        , m_qtId(QAccessible::uniqueId(qtOwn))
        , m_object(qtOwn->object())
    {}

    ~DevicePixelInterface() override
    {
        // Qt's cache keeps Qt's own interface under its own id, and deletes it with the widget
        // only where it keeps several per widget; this makes sure it goes with the widget. At
        // the end of the program the cache deletes everything itself.
        if (!QCoreApplication::closingDown() && QAccessible::accessibleInterface(m_qtId) == m_qt)
            QAccessible::deleteAccessibleInterface(m_qtId);
    }

    bool isValid() const override { return m_qt->isValid(); }
    // Asked for by the cache while it deletes everything, Qt's own interface perhaps first.
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return m_qt->window(); }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_qt->focusChild(); }
    QAccessibleInterface *parent() const override { return m_qt->parent(); }
    QAccessibleInterface *child(int index) const override { return m_qt->child(index); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_qt->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_qt->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_qt->setText(t, text); }
    QAccessible::Role role() const override { return m_qt->role(); }
    QAccessible::State state() const override { return m_qt->state(); }
    QColor foregroundColor() const override { return m_qt->foregroundColor(); }
    QColor backgroundColor() const override { return m_qt->backgroundColor(); }
    void virtual_hook(int id, void *data) override { m_qt->virtual_hook(id, data); }

    QRect rect() const override { return toDevice(m_qt->rect(), screen()); }

    // The child shown at a point in device pixels: the one the window would give a click there.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        auto *widget = qobject_cast<QWidget *>(m_qt->object());
        if (!widget || !rect().contains(x, y))
            return nullptr;
        const QPoint at = widget->mapFromGlobal(fromDevice(QPoint(x, y), screen()));
        QWidget *shown = widget->childAt(at);
        while (shown && shown->parentWidget() != widget)
            shown = shown->parentWidget();
        QAccessibleInterface *child =
            shown ? QAccessible::queryAccessibleInterface(shown) : nullptr;
        return child && m_qt->indexOfChild(child) >= 0 ? child : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return textOf() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return m_qt->interface_cast(type);
    }

    // QAccessibleTextInterface
    QRect characterRect(int offset) const override
    {
        return toDevice(textOf()->characterRect(offset), screen());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return textOf()->offsetAtPoint(fromDevice(point, screen()));
    }
    void selection(int index, int *start, int *end) const override
    {
        textOf()->selection(index, start, end);
    }
    int selectionCount() const override { return textOf()->selectionCount(); }
    void addSelection(int start, int end) override { textOf()->addSelection(start, end); }
    void removeSelection(int index) override { textOf()->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        textOf()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return textOf()->cursorPosition(); }
    void setCursorPosition(int position) override { textOf()->setCursorPosition(position); }
    QString text(int start, int end) const override { return textOf()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        return textOf()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return textOf()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return textOf()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return textOf()->characterCount(); }
    void scrollToSubstring(int start, int end) override { textOf()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        return textOf()->attributes(offset, start, end);
    }

private:
    QAccessibleTextInterface *textOf() const { return m_qt->textInterface(); }
    const QScreen *screen() const { return screenOf(m_qt->object()); }

    QAccessibleInterface *m_qt;
    QAccessible::Id m_qtId;
    QPointer<QObject> m_object;
};

bool makingQtOwn = false;

QAccessibleInterface *devicePixelInterface(const QString &, QObject *object)
{
    if (makingQtOwn || !object || !object->isWidgetType())
        return nullptr;
    // Qt's own interface for the widget, from the factories after this one.
    makingQtOwn = true;
    QAccessibleInterface *qtOwn = QAccessible::queryAccessibleInterface(object);
    makingQtOwn = false;
    return qtOwn ? new DevicePixelInterface(qtOwn) : nullptr;
}

} // namespace

void installDevicePixelAccessibility()
{
    static const bool installed = [] {
        // Installed last, this factory is asked first, and wraps what the others make.
        hideLineShapesFromAccessibility();
        QAccessible::installFactory(devicePixelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace gelitora::qt
