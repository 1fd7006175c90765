#pragma once

// The core and the tables speak UTF-8; Windows speaks UTF-16. Every crossing goes through here.

#include <windows.h>

#include <string>
#include <string_view>

namespace gelitora::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// A control's text or caption, in UTF-8.
std::string windowText(HWND window);
void setWindowText(HWND window, std::string_view utf8);

} // namespace gelitora::win32
