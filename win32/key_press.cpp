#include "win32/key_press.h"

namespace gelitora::win32 {

namespace {

// The key was already down: the keyboard repeats it.
bool repeated(LPARAM flags)
{
    return (flags & (LPARAM(1) << 30)) != 0;
}

// Ctrl without Alt: Ctrl and Alt together are AltGr, which types characters of its own.
bool chordHeld()
{
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

} // namespace

forms::KeyPress typedKey(WPARAM code, bool repeat, bool chord)
{
    using forms::KeyKind;
    const auto character = static_cast<char32_t>(code);
    switch (code) {
    case 8:
        return {KeyKind::Backspace, character, chord, repeat};
    case 9:
        return {KeyKind::Tab, character, chord, repeat};
    case 13:
        return {KeyKind::Enter, character, chord, repeat};
    case 27:
        return {KeyKind::Escape, character, chord, repeat};
    case ' ':
        return {KeyKind::Space, character, chord, repeat};
    default:
        return {KeyKind::Character, character, chord, repeat};
    }
}

std::optional<forms::KeyPress> keyPressOf(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        return typedKey(wParam, repeated(lParam), chordHeld());
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        return typedKey(13, repeated(lParam), chordHeld());
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE)
        return typedKey(27, repeated(lParam), chordHeld());
    return std::nullopt;
}

} // namespace gelitora::win32
