#include "win32/result_label.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

namespace gelitora::win32 {

namespace {

constexpr UINT_PTR kAnnounceId = 1;

bool sameCaption(HWND label, const wchar_t *next)
{
    const int length = GetWindowTextLengthW(label);
    std::wstring current(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(label, current.data(), length + 1);
    return std::wcscmp(current.c_str(), next ? next : L"") == 0;
}

LRESULT CALLBACK announce(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR)
{
    if (message == WM_SETTEXT) {
        // Assigning the caption it already has changes nothing and raises nothing.
        if (sameCaption(label, reinterpret_cast<const wchar_t *>(lParam)))
            return TRUE;
        const LRESULT set = DefSubclassProc(label, message, wParam, lParam);
        const auto id = static_cast<WORD>(GetDlgCtrlID(label));
        SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(id, kCaptionChanged),
                     reinterpret_cast<LPARAM>(label));
        return set;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(label, &announce, kAnnounceId);
    return DefSubclassProc(label, message, wParam, lParam);
}

} // namespace

void announceCaptionChanges(HWND label)
{
    SetWindowSubclass(label, &announce, kAnnounceId, 0);
}

} // namespace gelitora::win32
