#include "win32/digit_filter.h"

#include "win32/text.h"

#include <commctrl.h>

#include <string>

namespace gelitora::win32 {

namespace {

constexpr UINT_PTR kFilterId = 1;

void showHint(HWND field)
{
    static const std::wstring text = widen(kDigitHint);
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = L"";
    tip.pszText = text.c_str();
    tip.ttiIcon = TTI_NONE;
    SendMessageW(field, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
}

LRESULT CALLBACK filter(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_CHAR:
        switch (judgeChar(wParam)) {
        case CharVerdict::Pass:
            SendMessageW(field, EM_HIDEBALLOONTIP, 0, 0);
            break;
        case CharVerdict::DropPrintable:
            showHint(field);
            return 0;
        case CharVerdict::Drop:
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, &filter, kFilterId);
        break;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

CharVerdict judgeChar(WPARAM code)
{
    constexpr WPARAM kBackspace = 8;
    if (code == kBackspace || (code >= L'0' && code <= L'9'))
        return CharVerdict::Pass;
    // Control characters (Enter, Escape, Ctrl+V as 22, Ctrl+Backspace as 127) are dropped
    // silently: they are keys, not attempts to type something else.
    if (code < 0x20 || code == 0x7F)
        return CharVerdict::Drop;
    return CharVerdict::DropPrintable;
}

void watchDigits(HWND field)
{
    SetWindowSubclass(field, &filter, kFilterId, 0);
}

} // namespace gelitora::win32
