// The second floor for the Windows program's start-up under Wine: the empty window of
// win32_floor.cpp with the calculator's controls at their places (the table in
// forms/calculator_window.h), as any program would make them: the system's own edit, button and
// static controls with their captions in the system's GUI font, a thin rectangle for each line
// shape. No manifest, visual-style switch, font, colour, owner drawing, subclassing, accessible
// name, icon or single-instance guard of the program's: what it spends above this is its own,
// what this spends above the empty window is the cost of the controls themselves.
#include "forms/calculator_window.h"
#include "forms/layout.h"

#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring widen(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return wide;
}

void addControl(HWND window, const wchar_t *className, std::string_view caption, DWORD style,
                const gelitora::forms::PixelRect &place, HGDIOBJ font)
{
    HWND control = CreateWindowExW(0, className, widen(caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.width, place.height, window, nullptr, nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"GelitoraStartupControlsFloor";
    if (!RegisterClassExW(&windowClass))
        return 1;

    using namespace gelitora::forms;
    const PixelSize size = innerSize(kCalculatorWindow, kDesignDpi);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - size.width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - size.height) / 2;
    HWND window =
        CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"Гелитора", WS_POPUP, left,
                        top, size.width, size.height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (const Control &control : kCalculatorWindow.controls) {
        const PixelRect place = pixels(control.rect, kDesignDpi);
        switch (control.kind) {
        case Kind::TextField:
            addControl(window, L"EDIT", control.caption, WS_BORDER | WS_TABSTOP, place, font);
            break;
        case Kind::Button:
            addControl(window, L"BUTTON", control.caption, WS_TABSTOP, place, font);
            break;
        case Kind::Label:
        case Kind::ResultLabel:
            addControl(window, L"STATIC", control.caption, 0, place, font);
            break;
        }
    }
    for (const Line &line : kCalculatorWindow.lines)
        addControl(window, L"STATIC", "", SS_BLACKRECT, strokeRect(line, kDesignDpi), font);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
