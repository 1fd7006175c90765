#pragma once

// A frameless top-level window made from a table: no title bar, no taskbar button (but listed by
// Alt+Tab), fixed size, centred on the work area. It owns its controls and deletes itself when
// destroyed; the last one destroyed ends the message loop.

#include "win32/window_builder.h"

#include "forms/window_table.h"

#include <windows.h>

#include <cstddef>
#include <optional>

namespace gelitora::win32 {

class TopWindow
{
public:
    TopWindow(const TopWindow &) = delete;
    TopWindow &operator=(const TopWindow &) = delete;

    HWND handle() const { return m_window; }
    void showCentred(HWND onScreenOf);

    // Gives Tab, Shift+Tab, Enter and Escape to the active window of ours; true when taken.
    static bool routeDialogMessage(MSG &message);
    // One message of the loop: routed, translated into characters and dispatched.
    static void dispatch(MSG &message);

protected:
    TopWindow() = default;
    virtual ~TopWindow() = default;

    // Creates the window and its controls, with the icon resource of that name, if any.
    void create(const forms::Window &table, const wchar_t *iconName);
    const BuiltWindow &controls() const { return m_controls; }
    BuiltWindow &controls() { return m_controls; }
    // Puts the focus here, and back here when the window is next activated.
    void focusControl(HWND control);

    // A window's own messages; the rest goes to DefWindowProc.
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A message to one of the window's fields or buttons (the table's control at `index`),
    // before the control sees it; a result ends it there.
    virtual std::optional<LRESULT> onControlMessage(std::size_t index, UINT message, WPARAM wParam,
                                                    LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProcedure(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR index, DWORD_PTR self);
    LRESULT common(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HWND m_lastFocus = nullptr;
    BuiltWindow m_controls;
};

} // namespace gelitora::win32
