#pragma once

// Pressing the mouse button on the result label drags an outline of the label along with the
// pointer; releasing it anywhere does nothing else.

#include <windows.h>

namespace gelitora::win32 {

void makeResultLabel(HWND label);

} // namespace gelitora::win32
