#include "qt/digit_hint.h"

#include "qt/classic_font.h"

#include <QAccessible>

namespace gelitora::qt {

DigitHint::DigitHint(const QString &text, QWidget *window)
    : QLabel(window)
{
    setObjectName(QStringLiteral("digitHint"));
    setTextFormat(Qt::PlainText);
    // Named from the start: a screen reader lists it among the window's objects even hidden.
    setText(text);
    setAccessibleName(text);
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
}

void DigitHint::showText(const QString &text, const QRect &place)
{
    setText(text);
    setAccessibleName(text);
    setGeometry(place);
    raise();
    show();
}

} // namespace gelitora::qt
