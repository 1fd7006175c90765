/*
 * Turns Qt key events into the behaviour's forms::KeyPress and trims field context menus down to
 * shortcuts that work. keyPressOf sorts named keys by their key code rather than their text, and
 * otherwise takes the first character typed. dropSwallowedShortcuts judges each menu shortcut
 * through keyPressOf and forms::judgeFieldKey. useShortcutFreeMenu runs that on a fresh standard
 * menu each time a field's menu is requested.
 */
#include "qt/key_events.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace gelitora::qt {

forms::KeyPress keyPressOf(int key, Qt::KeyboardModifiers modifiers, const QString &text,
                           bool autoRepeat)
{
    using forms::KeyKind;
    forms::KeyPress press;
    // Shift never joins the chord, so Shift+letter stays a plain character; only Ctrl, Alt and
    // Meta make a chord.
    press.chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    press.repeat = autoRepeat;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        press.kind = KeyKind::Tab;
        return press;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.kind = KeyKind::Enter;
        return press;
    case Qt::Key_Escape:
        press.kind = KeyKind::Escape;
        return press;
    case Qt::Key_Backspace:
        press.kind = KeyKind::Backspace;
        return press;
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
        press.kind = KeyKind::Editing;
        return press;
    case Qt::Key_Space:
        press.kind = KeyKind::Space;
        press.character = U' ';
        return press;
    default:
        break;
    }
    if (text.isEmpty()) {
        // A modifier or function key; a Ctrl+letter chord still types its control character.
        press.kind = press.chord && key >= Qt::Key_A && key <= Qt::Key_Z ? KeyKind::Character
                                                                         : KeyKind::None;
        // Qt's codes for A to Z run in order, so Ctrl+C gives 0x43 - 0x41 + 1 = 3.
        press.character = press.kind == KeyKind::Character ? char32_t(key - Qt::Key_A + 1) : 0;
        return press;
    }
    press.kind = KeyKind::Character;
    // The text is not empty here, so a first code point exists; a character outside the BMP still
    // counts as one.
    press.character = text.toUcs4().value(0);
    return press;
}

forms::KeyPress keyPressOf(const QKeyEvent &event)
{
    return keyPressOf(event.key(), event.modifiers(), event.text(), event.isAutoRepeat());
}

void dropSwallowedShortcuts(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        // Qt places an entry's shortcut after a tab, as in "Paste\tCtrl+V"; entries without a tab
        // keep their text.
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QKeySequence shortcut =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        // Only a single-key shortcut that passes the field rules is kept; with no text,
        // Ctrl+letter is judged as its control character.
        const bool works = shortcut.count() == 1
                           && forms::judgeFieldKey(keyPressOf(shortcut[0].key(),
                                                              shortcut[0].keyboardModifiers(), {}))
                                  == forms::KeyVerdict::Pass;
        if (!works)
            action->setText(text.left(tab));
    }
}

void useShortcutFreeMenu(QLineEdit *field)
{
    // The field's own menu, less the shortcuts it would swallow (Ctrl+V): the menu must not
    // promise a key that does nothing.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](QPoint where) {
        QMenu *menu = field->createStandardContextMenu();
        // Each request builds a new menu, and deleting it on close frees it.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        dropSwallowedShortcuts(menu);
        menu->popup(field->mapToGlobal(where));
    });
}

} // namespace gelitora::qt
