// The second floor for the Windows program's start-up under Wine: the empty window of
// win32_floor.cpp with the calculator's controls at their places (the table in
// forms/calculator_window.h), as any program would make them: the system's own edit, button and
// static controls with their captions in the system's GUI font, a thin rectangle for each line
// shape. No manifest, visual-style switch, font, colour, owner drawing, subclassing, accessible
// name, icon or single-instance guard of the program's: what it spends above this is its own,
// what this spends above the empty window is the cost of the controls themselves.
#include "bench/startup/win32_floor_window.h"
#include "forms/calculator_window.h"
#include "forms/layout.h"
#include "win32/text.h"

#include <windows.h>

namespace {

void addControl(HWND window, const wchar_t *className, std::string_view caption, DWORD style,
                const gelitora::forms::PixelRect &place, HGDIOBJ font)
{
    HWND control = CreateWindowExW(0, className, gelitora::win32::widen(caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.width, place.height, window, nullptr, nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HWND window = makeFloorWindow(instance, L"GelitoraStartupControlsFloor");
    if (!window)
        return 1;
    using namespace gelitora::forms;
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
    return showFloorWindow(window);
}
