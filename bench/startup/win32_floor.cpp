// The floor for the Windows program's start-up under Wine: one empty window of the calculator's
// size and kind (a borderless pop-up kept off the taskbar, centred), filled with the dialog
// colour, and nothing else: no controls, fonts, icon, resources or single-instance guard. Built
// by the windows preset with the program's own flags; what the program spends above this is its
// own.
#include "bench/startup/win32_floor_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HWND window = makeFloorWindow(instance, L"GelitoraStartupFloor");
    return window ? showFloorWindow(window) : 1;
}
