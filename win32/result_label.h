#pragma once

// The result label announces each change of its caption to its window, from inside the
// assignment and only when the new text differs from the old: a WM_COMMAND with this code.
// Pressing the mouse button on it drags an outline of the label along with the pointer;
// releasing it anywhere does nothing else.

#include <windows.h>

namespace gelitora::win32 {

inline constexpr WORD kCaptionChanged = 0x7F00;

void makeResultLabel(HWND label);

} // namespace gelitora::win32
