#include "win32/top_window.h"
#include "win32/subclass.h"

#include "win32/late_system.h"
#include "win32/message_loop.h"
#include "win32/screen_units.h"
#include "win32/text.h"

#include "forms/layout.h"

#include <shobjidl.h>

#include <stdexcept>

namespace gelitora::win32 {

namespace {

int g_openWindows = 0;

HINSTANCE thisModule()
{
    return GetModuleHandleW(nullptr);
}

// The icon at a size the system asks for, scaled from the nearest picture the resource holds.
HICON loadIcon(const wchar_t *name, int widthMetric, int heightMetric)
{
    if (!name)
        return nullptr;
    return static_cast<HICON>(LoadImageW(thisModule(), name, IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

void registerClass(const std::wstring &name, HICON icon, HICON smallIcon, WNDPROC procedure)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(thisModule(), name.c_str(), &existing))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = thisModule();
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name.c_str();
    if (!RegisterClassExW(&windowClass))
        throw std::runtime_error("the window class could not be registered");
}

// The taskbar shows a button for every ordinary window; ours go without one but stay in Alt+Tab,
// which a tool window would leave. The taskbar forgets this when it restarts.
void dropTaskbarButton(HWND window)
{
    if (!late::startCom())
        return;
    ITaskbarList *taskbar = nullptr;
    if (FAILED(late::createInstance(CLSID_TaskbarList, __uuidof(ITaskbarList),
                                    reinterpret_cast<void **>(&taskbar))))
        return;
    if (SUCCEEDED(taskbar->HrInit()))
        taskbar->DeleteTab(window);
    taskbar->Release();
}

UINT taskbarRestarted()
{
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

} // namespace

void TopWindow::create(const forms::Window &table, const wchar_t *iconName)
{
    // The table's window name is the class name, so the window is found by it.
    const std::wstring className = widen(table.name);
    HICON icon = loadIcon(iconName, SM_CXICON, SM_CYICON);
    HICON smallIcon = loadIcon(iconName, SM_CXSMICON, SM_CYSMICON);
    registerClass(className, icon, smallIcon, &TopWindow::procedure);
    const int dpi = systemDpi();
    const forms::PixelSize size = forms::innerSize(table, dpi);
    // A popup has no frame and cannot be moved or resized. Not a tool window: Alt+Tab lists it.
    m_window = CreateWindowExW(0, className.c_str(), widen(table.title).c_str(),
                               WS_POPUP | WS_CLIPCHILDREN, 0, 0, size.width, size.height, nullptr,
                               nullptr, thisModule(), this);
    if (!m_window)
        throw std::runtime_error("the window could not be created");
    if (icon) {
        // Also the window's own icon, which the system and other programs ask the window for.
        SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    }
    m_controls.build(m_window, table, dpi);
    m_lastFocus = m_controls.firstInTabOrder();
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (forms::takesFocus(table.controls[i]))
            setSubclass(m_controls.control(i), &TopWindow::controlProcedure, i,
                        reinterpret_cast<DWORD_PTR>(this));
}

void TopWindow::focusControl(HWND control)
{
    m_lastFocus = control;
    SetFocus(control);
}

std::optional<LRESULT> TopWindow::onControlMessage(std::size_t, UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

LRESULT CALLBACK TopWindow::controlProcedure(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR index, DWORD_PTR self)
{
    if (message == WM_NCDESTROY) {
        removeSubclass(control, &TopWindow::controlProcedure, index);
        return defSubclass(control, message, wParam, lParam);
    }
    const auto handled =
        reinterpret_cast<TopWindow *>(self)->onControlMessage(index, message, wParam, lParam);
    return handled ? *handled : defSubclass(control, message, wParam, lParam);
}

void TopWindow::showCentred(HWND onScreenOf)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(onScreenOf ? onScreenOf : m_window, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT area = monitor.rcWork;
    RECT own{};
    GetWindowRect(m_window, &own);
    // Centred on the work area, and never starting above or left of it.
    const forms::PixelPoint place =
        forms::centredIn({area.left, area.top, area.right - area.left, area.bottom - area.top},
                         {own.right - own.left, own.bottom - own.top});
    SetWindowPos(m_window, HWND_TOP, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // The taskbar's library and COM take longer to load than the window takes to draw: the
    // button goes a moment after the window is on the screen.
    whenIdle([window = m_window] {
        if (IsWindow(window))
            dropTaskbarButton(window);
    });
    SetForegroundWindow(m_window);
    if (m_lastFocus)
        SetFocus(m_lastFocus);
}

LRESULT TopWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT TopWindow::common(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto looked = m_controls.handleLook(message, wParam, lParam))
        return *looked;
    if (message == taskbarRestarted() && message != 0) {
        dropTaskbarButton(m_window);
        return 0;
    }
    switch (message) {
    case WM_ERASEBKGND: {
        RECT all{};
        GetClientRect(m_window, &all);
        m_controls.paintBackground(reinterpret_cast<HDC>(wParam), all);
        return TRUE;
    }
    case WM_ACTIVATE:
        // Coming back to the window puts the focus where it was when the window was left.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_lastFocus = focus;
        } else if (m_lastFocus && IsWindow(m_lastFocus)) {
            SetFocus(m_lastFocus);
        }
        return 0;
    default:
        return onMessage(message, wParam, lParam);
    }
}

LRESULT CALLBACK TopWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *self = static_cast<TopWindow *>(creation->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        ++g_openWindows;
    }
    auto *self = reinterpret_cast<TopWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
        if (--g_openWindows == 0)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->common(message, wParam, lParam);
}

bool TopWindow::routeDialogMessage(MSG &message)
{
    HWND active = GetActiveWindow();
    if (!active
        || GetWindowLongPtrW(active, GWLP_WNDPROC)
               != reinterpret_cast<LONG_PTR>(&TopWindow::procedure))
        return false;
    // Enter and Escape go to the focused control itself, whose window decides what they do
    // (Enter presses a focused button); dialog navigation would turn them into IDOK and
    // IDCANCEL for the window instead.
    if (message.message == WM_KEYDOWN
        && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)
        && IsChild(active, message.hwnd)) {
        DispatchMessageW(&message);
        return true;
    }
    // Tab and Shift+Tab move the focus in the window's tab order.
    return IsDialogMessageW(active, &message) != FALSE;
}

void TopWindow::dispatch(MSG &message)
{
    if (routeDialogMessage(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace gelitora::win32
