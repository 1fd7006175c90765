#include "qt/digit_filter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace gelitora::qt {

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

    const bool chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl+Backspace would type a control character on the system the fields were made for.
    if (key == Qt::Key_Backspace)
        return chord ? KeyVerdict::Drop : KeyVerdict::Pass;
    // Keys that move, select or delete type nothing, whatever text the platform gives them:
    // under X11 Delete carries "\x7f". Shift+Delete cuts and Shift+Insert pastes as anywhere.
    if (isEditingKey(key))
        return KeyVerdict::Pass;

    // Ctrl+letter types a control character (Ctrl+A, C, V, X, Z among them), which the fields
    // drop as they drop every non-digit; Alt chords type none. Copy, cut and paste stay on
    // Ctrl+Insert, Shift+Delete and Shift+Insert and on the context menu.
    if (chord)
        return KeyVerdict::Drop;
    if (text.isEmpty())
        return KeyVerdict::Pass; // a modifier or a function key: nothing typed
    if (std::all_of(text.cbegin(), text.cend(), isAsciiDigit))
        return KeyVerdict::Pass;
    if (!text.front().isPrint())
        return KeyVerdict::Drop;
    return KeyVerdict::DropPrintable;
}

bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QString digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(digits), isAsciiDigit);
    return digits;
}

void dropSwallowedShortcuts(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QKeySequence shortcut =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        const bool works =
            shortcut.count() == 1
            && judgeKey(shortcut[0].key(), shortcut[0].keyboardModifiers(), {}) == KeyVerdict::Pass;
        if (!works)
            action->setText(text.left(tab));
    }
}

void DigitFilter::watch(QLineEdit *field)
{
    field->installEventFilter(this);
    // The field's own menu, less the shortcuts it would swallow (Ctrl+V): the menu must not
    // promise a key that does nothing.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, field, [field](QPoint where) {
        QMenu *menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        dropSwallowedShortcuts(menu);
        menu->popup(field->mapToGlobal(where));
    });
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

} // namespace gelitora::qt
