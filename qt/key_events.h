#pragma once

#include "forms/keys.h"

#include <QString>
#include <Qt>

class QKeyEvent;
class QLineEdit;
class QMenu;

namespace gelitora::qt {

// What kind of key a Qt key event is, for the behaviour's key rules (forms/keys.h). Under X11
// Delete carries the text "\x7f" and Enter "\r": it is the key that counts, not its text.
forms::KeyPress keyPressOf(int key, Qt::KeyboardModifiers modifiers, const QString &text,
                           bool autoRepeat = false);
forms::KeyPress keyPressOf(const QKeyEvent &event);

// Takes from a field's menu entries the shortcuts that the fields drop (Ctrl+V), so that the menu
// shows only keys that work.
void dropSwallowedShortcuts(QMenu *menu);

// Gives the field its standard context menu less the shortcuts it would drop.
void useShortcutFreeMenu(QLineEdit *field);

} // namespace gelitora::qt
