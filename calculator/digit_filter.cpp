#include "calculator/digit_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace gelitora {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

KeyVerdict judgeKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Focus moves on by Tab before any character is typed.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return KeyVerdict::Pass;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return KeyVerdict::Drop;

    // Ctrl+letter types a control character (so Ctrl+C, V, X, A, Z do nothing), and Alt
    // chords type none; Ctrl+Backspace would be a control character too.
    const bool chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Backspace)
        return chord ? KeyVerdict::Drop : KeyVerdict::Pass;

    if (text.isEmpty()) {
        // Some platforms report no text for chords; a printable key under Ctrl is still dropped.
        const bool printableKey = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
        return chord && printableKey ? KeyVerdict::Drop : KeyVerdict::Pass;
    }
    if (chord)
        return KeyVerdict::Drop;
    if (std::all_of(text.cbegin(), text.cend(), isAsciiDigit))
        return KeyVerdict::Pass;
    if (!text.front().isPrint())
        return KeyVerdict::Drop;
    return KeyVerdict::DropPrintable;
}

QString digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(digits), isAsciiDigit);
    return digits;
}

void DigitFilter::watch(QLineEdit *field)
{
    field->installEventFilter(this);
}

bool DigitFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(field, static_cast<const QKeyEvent &>(*event));
    case QEvent::InputMethod:
        return filterCommit(field, static_cast<const QInputMethodEvent &>(*event));
    default:
        return false;
    }
}

bool DigitFilter::filterKey(QLineEdit *field, const QKeyEvent &event)
{
    switch (judgeKey(event.key(), event.modifiers(), event.text())) {
    case KeyVerdict::Pass:
        if (!event.text().isEmpty())
            emit keyAccepted(field);
        return false;
    case KeyVerdict::Drop:
        return true;
    case KeyVerdict::DropPrintable:
        emit printableRefused(field);
        return true;
    }
    return true;
}

bool DigitFilter::filterCommit(QLineEdit *field, const QInputMethodEvent &event)
{
    const QString committed = event.commitString();
    const QString digits = digitsOnly(committed);
    if (digits == committed) {
        if (!committed.isEmpty())
            emit keyAccepted(field);
        return false;
    }

    // Deliver what passes, and nothing of the input method's replacement of text already in
    // the field: a refused commit leaves the field as it was.
    QInputMethodEvent filtered(event.preeditString(), event.attributes());
    filtered.setCommitString(digits);
    QCoreApplication::sendEvent(field, &filtered);
    if (std::any_of(committed.cbegin(), committed.cend(),
                    [](QChar c) { return c.isPrint() && !isAsciiDigit(c); })) {
        emit printableRefused(field);
    }
    return true;
}

} // namespace gelitora
