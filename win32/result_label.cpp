/*
 * Lets the left mouse button drag an outline of the result label over the screen; the label itself
 * stays put. makeResultLabel makes the static control report presses and subclasses it with a heap
 * Drag record as its data. A press captures the mouse and draws the outline, each move erases and
 * redraws it, and release or lost capture erases it; the record is freed on WM_NCDESTROY.
 */
#include "win32/result_label.h"
#include "win32/subclass.h"

namespace gelitora::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

struct Drag {
    bool active = false;
    POINT grabbed{};
    RECT label{};
    RECT shown{};
};

// The outline is drawn inverted on the screen, so drawing it again takes it away.
void invertOutline(const RECT &place)
{
    HDC screen = GetDC(nullptr);
    RECT ring = place;
    // Three nested one-pixel rectangles make an outline three pixels thick.
    for (int i = 0; i < 3; ++i) {
        DrawFocusRect(screen, &ring);
        InflateRect(&ring, -1, -1);
    }
    ReleaseDC(nullptr, screen);
}

void startDrag(HWND label, Drag &drag)
{
    GetCursorPos(&drag.grabbed);
    GetWindowRect(label, &drag.label);
    drag.shown = drag.label;
    drag.active = true;
    SetCapture(label);
    invertOutline(drag.shown);
}

void moveDrag(Drag &drag)
{
    POINT now{};
    GetCursorPos(&now);
    invertOutline(drag.shown);
    drag.shown = drag.label;
    // The offset is the cursor's travel since the press: grabbed at (100,50) and now at (130,40),
    // the outline sits 30 right and 10 up.
    OffsetRect(&drag.shown, now.x - drag.grabbed.x, now.y - drag.grabbed.y);
    invertOutline(drag.shown);
}

void endDrag(Drag &drag)
{
    if (!drag.active)
        return;
    // Cleared first: ReleaseCapture after the button-up sends WM_CAPTURECHANGED, and a second
    // erase would draw the outline back.
    drag.active = false;
    invertOutline(drag.shown);
}

LRESULT CALLBACK resultLabel(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR state)
{
    Drag &drag = *reinterpret_cast<Drag *>(state);
    switch (message) {
    case WM_LBUTTONDOWN:
        startDrag(label, drag);
        return 0;
    case WM_MOUSEMOVE:
        if (drag.active)
            moveDrag(drag);
        return 0;
    case WM_LBUTTONUP:
        endDrag(drag);
        ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        endDrag(drag);
        return 0;
    default:
        break;
    }
    if (message == WM_NCDESTROY) {
        removeSubclass(label, &resultLabel, kSubclassId);
        delete &drag;
    }
    return defSubclass(label, message, wParam, lParam);
}

} // namespace

void makeResultLabel(HWND label)
{
    // A static control lets mouse presses through to its window unless it asks for them.
    SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | SS_NOTIFY);
    setSubclass(label, &resultLabel, kSubclassId, reinterpret_cast<DWORD_PTR>(new Drag));
}

} // namespace gelitora::win32
