#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QInputMethodEvent;
class QLineEdit;
class QMenu;

namespace gelitora::qt {

// What the entry fields do with a key press: only Backspace and the digits 0 to 9 are typed;
// every other typed character is dropped. Keys that type nothing (arrows, Home, End, Delete,
// Insert, Tab) and the chords that select, copy, cut, undo or redo keep their usual meaning.
enum class KeyVerdict {
    Pass,
    Drop,          // a control character (Enter, Escape) or a Ctrl/Alt chord: silently
    DropPrintable, // a printable non-digit the user may have meant: worth a hint
};

KeyVerdict judgeKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// A key that moves the caret, selects or deletes, and never types a character.
bool isEditingKey(int key);

// The digits 0 to 9 of a text, everything else left out.
QString digitsOnly(const QString &text);

// Takes from a field's menu entries the shortcuts that judgeKey does not let through, so that the
// menu shows only keys that work.
void dropSwallowedShortcuts(QMenu *menu);

// Applies the rule to every field it is installed on, key presses and input-method commits
// alike. Pasting and dropping text are left alone. Each field's context menu shows only the
// shortcuts that work in it.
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

} // namespace gelitora::qt
