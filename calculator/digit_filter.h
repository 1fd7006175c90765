#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QInputMethodEvent;
class QLineEdit;

namespace gelitora {

// What the entry fields do with a key press: only Backspace and the digits 0 to 9 are typed;
// every other typed character is dropped. Keys that type nothing (arrows, Home, End, Delete,
// Tab) keep their usual meaning.
enum class KeyVerdict {
    Pass,
    Drop,          // a control character (Enter, Escape) or a Ctrl/Alt chord: silently
    DropPrintable, // a printable non-digit the user may have meant: worth a hint
};

KeyVerdict judgeKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// The digits 0 to 9 of a text, everything else left out.
QString digitsOnly(const QString &text);

// Applies the rule to every field it is installed on, key presses and input-method commits
// alike. Pasting and dropping text are left alone.
class DigitFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QLineEdit *field);

signals:
    void printableRefused(QLineEdit *field);
    void keyAccepted(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKey(QLineEdit *field, const QKeyEvent &event);
    bool filterCommit(QLineEdit *field, const QInputMethodEvent &event);
};

} // namespace gelitora
