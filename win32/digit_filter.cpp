#include "win32/digit_filter.h"

#include "win32/text.h"

#include <commctrl.h>

#include <string>

namespace gelitora::win32 {

namespace {

constexpr UINT_PTR kFilterId = 1;
constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kShownMilliseconds = 4000;

// The hint is a balloon tip of the field's own, placed under the field and tracked by hand:
// the field's built-in balloon (EM_SHOWBALLOONTIP) is the same tool, but not every system that
// runs this program draws it.
TTTOOLINFOW hintTool(HWND field)
{
    static const std::wstring text = widen(kDigitHint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = field;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    tool.lpszText = const_cast<wchar_t *>(text.c_str());
    return tool;
}

HWND makeHint(HWND field)
{
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, field, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!tip)
        return nullptr;
    TTTOOLINFOW tool = hintTool(field);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return tip;
}

void showHint(HWND field, HWND tip)
{
    if (!tip)
        return;
    RECT place{};
    GetWindowRect(field, &place);
    TTTOOLINFOW tool = hintTool(field);
    SendMessageW(tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((place.left + place.right) / 2, place.bottom));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(field, kHideTimer, kShownMilliseconds, nullptr);
}

void hideHint(HWND field, HWND tip)
{
    if (!tip)
        return;
    KillTimer(field, kHideTimer);
    TTTOOLINFOW tool = hintTool(field);
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CALLBACK filter(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR hint)
{
    HWND tip = reinterpret_cast<HWND>(hint);
    switch (message) {
    case WM_CHAR:
        switch (judgeChar(wParam)) {
        case CharVerdict::Pass:
            hideHint(field, tip);
            break;
        case CharVerdict::DropPrintable:
            if (!tip) {
                // Made at the first refused character, not at start-up: every window the
                // program makes before its first paint delays it.
                tip = makeHint(field);
                SetWindowSubclass(field, &filter, kFilterId, reinterpret_cast<DWORD_PTR>(tip));
            }
            showHint(field, tip);
            return 0;
        case CharVerdict::Drop:
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kHideTimer) {
            hideHint(field, tip);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        hideHint(field, tip);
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
    SetWindowSubclass(field, &filter, kFilterId, 0); // the hint is made when first shown
}

} // namespace gelitora::win32
