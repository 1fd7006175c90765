#pragma once

// Windows keyboard messages as the key presses the behaviour judges.

#include "forms/keys.h"

#include <windows.h>

#include <optional>

namespace gelitora::win32 {

// A typed UTF-16 code unit (WM_CHAR): Backspace, Enter, Escape, Tab and Space by their codes,
// any other code a character, control characters (Ctrl+letter) included.
forms::KeyPress typedKey(WPARAM code, bool repeat, bool chord);

// The key press a message to a control brings, if it is one the behaviour hears of: every
// WM_CHAR, and the key-downs of Enter and Escape (which type no character here: dialog
// navigation would take them).
std::optional<forms::KeyPress> keyPressOf(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace gelitora::win32
