#include "qt/digit_hint.h"

#include "qt/classic_font.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace gelitora::qt {

DigitHint::DigitHint(QWidget *window)
    : QLabel(window)
{
    setObjectName(QStringLiteral("digitHint"));
    setText(message());
    setAccessibleName(message());
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(classicFont(8.25));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    hide(); // sized when first shown: laying out its text costs start-up time for nothing

    m_hideTimer.setParent(this);
    m_hideTimer.setObjectName(QStringLiteral("digitHintTimer"));
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kShownMilliseconds);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

QString DigitHint::message()
{
    return QStringLiteral("Можно вводить только целые числа цифрами");
}

void DigitHint::setShownInterval(int milliseconds)
{
    m_hideTimer.setInterval(milliseconds);
}

int DigitHint::shownInterval() const
{
    return m_hideTimer.interval();
}

void DigitHint::follow(QLineEdit *field)
{
    if (m_field == field)
        return;
    if (m_field)
        m_field->removeEventFilter(this);
    disconnect(m_fieldEdited);
    m_field = field;
    field->installEventFilter(this);
    m_fieldEdited = connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            hide();
    });
}

bool DigitHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        hide();
    return false;
}

void DigitHint::showAt(QLineEdit *field)
{
    follow(field);
    adjustSize();
    // Just below the field, kept inside the window; above it when there is no room below.
    const QWidget *area = parentWidget();
    QPoint where = field->mapTo(area, QPoint(0, field->height() + 1));
    if (where.y() + height() > area->height())
        where.setY(field->mapTo(area, QPoint(0, 0)).y() - height() - 1);
    where.setX(std::clamp(where.x(), 0, std::max(0, area->width() - width())));
    move(where);
    raise();
    const bool wasVisible = isVisible();
    show();
    m_hideTimer.start();
    if (!wasVisible) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace gelitora::qt
