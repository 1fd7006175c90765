// The window both Win32 floors show: one borderless pop-up of the calculator's inner size at
// 96 dpi (601 by 193), kept off the taskbar, centred, filled with the dialog colour; and the
// message loop that keeps it until it is closed.
#pragma once

#include <windows.h>

inline LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Nullptr if the system refuses the class or the window.
inline HWND makeFloorWindow(HINSTANCE instance, const wchar_t *className)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    if (!RegisterClassExW(&windowClass))
        return nullptr;
    const int width = 601;
    const int height = 193;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExW(WS_EX_TOOLWINDOW, className, L"Гелитора", WS_POPUP, left, top, width,
                           height, nullptr, nullptr, instance, nullptr);
}

// Shows the window and dispatches messages until it is closed; returns WM_QUIT's code.
inline int showFloorWindow(HWND window)
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
