#include "win32/message_box.h"

#include "win32/text.h"

#include "forms/calculator_window.h"

namespace gelitora::win32 {

void showMessage(HWND owner, std::string_view text, BoxIcon icon)
{
    // Boxes that name no title of their own carry the application title, the calculator's.
    const UINT style = MB_OK | (icon == BoxIcon::Stop ? MB_ICONSTOP : 0U);
    MessageBoxW(owner, widen(text).c_str(), widen(forms::kCalculatorWindow.title).c_str(), style);
}

} // namespace gelitora::win32
