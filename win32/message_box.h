#pragma once

#include "forms/view.h"

#include <windows.h>

namespace gelitora::win32 {

// A modal box with the message's text, title and icon, and one OK button.
void showMessage(HWND owner, const forms::Message &message);

} // namespace gelitora::win32
