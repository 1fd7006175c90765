#pragma once

// The entry fields take whole numbers typed as digits: each typed character (WM_CHAR) passes
// only as a digit or Backspace. A refused printable character shows a balloon tip under the
// field saying why, for four seconds or until a character passes or the field loses the focus.
// Keys that type no character (Delete, the arrows, Shift+Insert) are not characters and pass.

#include <windows.h>

#include <string_view>

namespace gelitora::win32 {

inline constexpr std::string_view kDigitHint = "Можно вводить только целые числа цифрами";

enum class CharVerdict { Pass, Drop, DropPrintable };

// What happens to a typed UTF-16 code unit.
CharVerdict judgeChar(WPARAM code);

// Puts the filter on an EDIT control.
void watchDigits(HWND field);

} // namespace gelitora::win32
