#pragma once

#include <windows.h>

#include <string_view>

namespace gelitora::win32 {

enum class BoxIcon { None, Stop };

// A modal box with the text, the application title and one OK button.
void showMessage(HWND owner, std::string_view text, BoxIcon icon = BoxIcon::None);

} // namespace gelitora::win32
