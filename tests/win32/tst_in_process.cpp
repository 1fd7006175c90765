// The real windows, made in this process, as a screen reader, the taskbar and the eye meet them at
// the system DPI (the runner sets it): every field, button and result named as the tables say,
// line shapes paint only (no window, nothing heard) but shown where the tables put them in front;
// no taskbar button (taken away once the window is drawn) but a place in Alt+Tab; the children
// stacked as the tables say; and every caption's ink inside its control. Also the order in which a
// control's messages pass through the program's handlers. MSAA is asked in-process: Wine answers
// it only there.
// Prints one line per failure; exit status 1 if any.
#include "win32/control_ids.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/message_loop.h"
#include "win32/screen_units.h"
#include "win32/subclass.h"
#include "win32/text.h"
#include "win32/top_window.h"
#include "win32/window_builder.h"

#include "forms/about_window.h"
#include "forms/calculator_window.h"
#include "forms/layout.h"

#include <windows.h>

#include <oleacc.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace gelitora;

namespace {

int g_failures = 0;

// Joins texts by appending (GCC 12 warns wrongly about chains of operator+ on strings).
template <typename... Parts>
std::string cat(const Parts &...parts)
{
    std::string joined;
    (joined.append(parts), ...);
    return joined;
}

void fail(const std::string &what)
{
    ++g_failures;
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
}

// -- the taskbar: a stand-in that records which windows gave up their buttons ------------------

struct DeletedTab {
    HWND window;
    bool drawn; // the window and every control in it had painted by then
};
std::vector<DeletedTab> g_deletedTabs;

bool painted(HWND window)
{
    return GetUpdateRect(window, nullptr, FALSE) == FALSE;
}

BOOL CALLBACK notePainted(HWND control, LPARAM all)
{
    if (!painted(control))
        *reinterpret_cast<bool *>(all) = false;
    return TRUE;
}

bool drawn(HWND window)
{
    bool all = painted(window);
    EnumChildWindows(window, &notePainted, reinterpret_cast<LPARAM>(&all));
    return all;
}

class RecordingTaskbar final : public ITaskbarList
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(ITaskbarList)) {
            *out = static_cast<ITaskbarList *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND window) override
    {
        g_deletedTabs.push_back({window, drawn(window)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
};

class TaskbarFactory final : public IClassFactory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory)) {
            *out = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **out) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_taskbar.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    RecordingTaskbar m_taskbar;
};

void checkAltTabAndTaskbar(HWND form, const std::string &name)
{
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE));
    if (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
        fail(cat(name, ": a tool window or one that refuses activation is not in Alt+Tab"));
    if (GetWindow(form, GW_OWNER))
        fail(cat(name, ": an owned window is not in Alt+Tab"));
    if (!IsWindowVisible(form))
        fail(cat(name, ": not visible"));
    const auto deleted =
        std::count_if(g_deletedTabs.begin(), g_deletedTabs.end(),
                      [form](const DeletedTab &tab) { return tab.window == form; });
    if (deleted != 1)
        fail(cat(name, ": its taskbar button was not taken away once"));
    // Loading the taskbar's library must not hold back the window's first frame.
    for (const DeletedTab &tab : g_deletedTabs)
        if (tab.window == form && !tab.drawn)
            fail(cat(name, ": its taskbar button was taken away before it was drawn"));
}

// -- MSAA ---------------------------------------------------------------------------------------

struct Heard {
    bool found = false;
    std::string name;
    std::string description;
    long role = 0;
};

std::string taken(BSTR text)
{
    std::string result = text ? win32::narrow(std::wstring_view(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return result;
}

Heard hear(HWND control)
{
    Heard heard;
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))))
        return heard;
    heard.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK)
        heard.name = taken(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK)
        heard.description = taken(text);
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        heard.role = role.lVal;
    object->Release();
    return heard;
}

// The control of that name: its command id is its place in the table.
HWND childOf(HWND form, const forms::Window &table, std::string_view name)
{
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (table.controls[i].name == name)
            return GetDlgItem(form, win32::controlId(i));
    return nullptr;
}

void checkNames(HWND form, const forms::Window &table)
{
    const std::string window(table.name);
    for (const forms::Control &control : table.controls) {
        const std::string what = cat(window, ".", control.name);
        const Heard heard = hear(childOf(form, table, control.name));
        if (!heard.found) {
            fail(cat(what, ": no accessible object"));
            continue;
        }
        if (!control.accessibleName.empty() && heard.name != control.accessibleName)
            fail(cat(what, ": named \"", heard.name, "\", not \"", control.accessibleName, "\""));
        if (!control.accessibleDescription.empty()
            && heard.description != control.accessibleDescription)
            fail(cat(what, ": described as \"", heard.description, "\", not \"",
                     control.accessibleDescription, "\""));
        // A field or button without a name of its own in the table is named by its caption.
        if (control.accessibleName.empty() && control.kind == forms::Kind::Button
            && heard.name != control.caption)
            fail(cat(what, ": named \"", heard.name, "\""));
    }
}

// -- the captions' ink --------------------------------------------------------------------------

// The ink of `text` drawn with `font` at (0, 0), measured on a white bitmap: {left, top, right,
// bottom}, right and bottom one past the last inked pixel; empty when nothing is inked.
RECT inkOf(HFONT font, std::wstring_view text)
{
    constexpr int kMargin = 16;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int width = extent.cx + 2 * kMargin;
    const int height = metrics.tmHeight + 2 * kMargin;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    ExtTextOutW(dc, kMargin, kMargin, 0, nullptr, text.data(), static_cast<UINT>(text.size()),
                nullptr);
    GdiFlush();
    RECT ink{width, height, 0, 0};
    const auto *pixels = static_cast<const DWORD *>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                ink.left = std::min<LONG>(ink.left, x - kMargin);
                ink.top = std::min<LONG>(ink.top, y - kMargin);
                ink.right = std::max<LONG>(ink.right, x + 1 - kMargin);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1 - kMargin);
            }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    if (ink.right <= ink.left)
        return {};
    return ink;
}

std::string describe(const RECT &rect)
{
    return cat("(", std::to_string(rect.left), ", ", std::to_string(rect.top), ")-(",
               std::to_string(rect.right), ", ", std::to_string(rect.bottom), ")");
}

// -- the sunken border -------------------------------------------------------------------------

// A field and the result share the system's standard sunken edge, two pixels deep: shadow over
// dark shadow along the top and left, highlight over light along the bottom and right.
void checkSunkenBorders(HWND form, const forms::Window &table)
{
    const COLORREF expected[4] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW),
                                  GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DLIGHT)};
    for (const forms::Control &control : table.controls) {
        if (control.border != forms::Border::Sunken)
            continue;
        HWND handle = childOf(form, table, control.name);
        RECT place{};
        GetWindowRect(handle, &place);
        const int right = place.right - place.left - 1;
        const int bottom = place.bottom - place.top - 1;
        HDC dc = GetWindowDC(handle);
        const COLORREF found[4] = {GetPixel(dc, 0, bottom / 2), GetPixel(dc, 1, bottom / 2),
                                   GetPixel(dc, right, bottom / 2),
                                   GetPixel(dc, right - 1, bottom / 2)};
        ReleaseDC(handle, dc);
        if (!std::equal(std::begin(found), std::end(found), std::begin(expected)))
            fail(cat(table.name, ".", control.name, ": not the standard sunken edge"));
    }
}

// -- the stacking --------------------------------------------------------------------------------

// The name of the table's control with this command id, or the id itself for a window not in it.
std::string pieceNamed(const forms::Window &table, int id)
{
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (win32::controlId(i) == id)
            return std::string(table.controls[i].name);
    return cat("#", std::to_string(id));
}

// Top to bottom, as the system stacks the window's children (and dialog navigation walks them):
// the fields and buttons first, in tab order, then the labels from the front backwards. Line
// shapes are paint only: no window stands for one. The hint, when hidden, may lie anywhere.
void checkStacking(HWND form, const forms::Window &table)
{
    std::vector<std::pair<int, std::string>> expected; // (rank, name)
    for (const forms::Control &control : table.controls)
        if (forms::takesFocus(control))
            expected.emplace_back(control.tabIndex, std::string(control.name));
    std::stable_sort(expected.begin(), expected.end());
    std::vector<std::pair<int, std::string>> backdrop;
    for (const forms::Control &control : table.controls)
        if (!forms::takesFocus(control))
            backdrop.emplace_back(control.depth, std::string(control.name));
    std::stable_sort(backdrop.begin(), backdrop.end());
    expected.insert(expected.end(), backdrop.begin(), backdrop.end());

    std::string wanted;
    for (const auto &piece : expected)
        wanted.append(piece.second).append(" ");
    std::string found;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) != win32::kHintId || IsWindowVisible(child))
            found.append(pieceNamed(table, GetDlgCtrlID(child))).append(" ");
    if (found != wanted)
        fail(cat(table.name, ": stacked top to bottom as ", found, "instead of ", wanted));
}

// -- the line shapes ---------------------------------------------------------------------------

// The colour shown at `point` of the window's client area, whichever window draws it.
COLORREF shownAt(HWND form, POINT point)
{
    HWND child = ChildWindowFromPointEx(form, point, CWP_SKIPINVISIBLE);
    if (!child || child == form) {
        HDC dc = GetDC(form);
        const COLORREF colour = GetPixel(dc, point.x, point.y);
        ReleaseDC(form, dc);
        return colour;
    }
    ClientToScreen(form, &point);
    RECT place{};
    GetWindowRect(child, &place);
    HDC dc = GetWindowDC(child);
    const COLORREF colour = GetPixel(dc, point.x - place.left, point.y - place.top);
    ReleaseDC(child, dc);
    return colour;
}

// Along the middle of each stroke, wherever the table puts that line in front of everything
// else, the line's colour shows: on the window's background and over the labels behind it.
void checkStrokes(HWND form, const forms::Window &table, int dpi)
{
    RECT client{};
    GetClientRect(form, &client);
    const auto contains = [](const forms::PixelRect &rect, POINT point) {
        return point.x >= rect.left && point.x < rect.left + rect.width && point.y >= rect.top
               && point.y < rect.top + rect.height;
    };
    // Whether a piece other than `line` is seen at `point`: a field or a button, which lie in
    // front of everything, or a label or line nearer the front.
    const auto hidden = [&](const forms::Line &line, POINT point) {
        for (const forms::Control &control : table.controls)
            if (contains(forms::pixels(control.rect, dpi), point)
                && (forms::takesFocus(control) || control.depth < line.depth))
                return true;
        for (const forms::Line &other : table.lines)
            if (other.depth < line.depth && contains(forms::strokeRect(other, dpi), point))
                return true;
        return false;
    };
    for (const forms::Line &line : table.lines) {
        const forms::PixelRect stroke = forms::strokeRect(line, dpi);
        const bool across = stroke.width >= stroke.height;
        for (int step = 1; step < 16; ++step) {
            const POINT point =
                across
                    ? POINT{stroke.left + stroke.width * step / 16, stroke.top + stroke.height / 2}
                    : POINT{stroke.left + stroke.width / 2, stroke.top + stroke.height * step / 16};
            if (!PtInRect(&client, point) || hidden(line, point))
                continue;
            const COLORREF shown = shownAt(form, point);
            if (shown == CLR_INVALID)
                continue; // off the screen (the window is wider than the display at 192 dpi)
            if (shown != RGB(line.colour.red(), line.colour.green(), line.colour.blue()))
                fail(cat(table.name, ".", line.name, " at ", std::to_string(point.x), ",",
                         std::to_string(point.y), ": colour ", std::to_string(shown)));
        }
    }
}

// -- a control's handlers: newest first, each passing on, the control's own procedure last -------

void expectThat(bool ok, const char *what)
{
    if (!ok)
        fail(cat("handlers: ", what));
}

// What the handlers saw, each writing its tag (its data) for every WM_GETTEXTLENGTH.
std::string g_trail;
bool g_leaveOnNextMessage = false; // the handler with id 2 takes itself out
bool g_askAgainInside = false;     // the handler with id 1 asks the control again, once

LRESULT CALLBACK tagging(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                         DWORD_PTR data)
{
    if (message == WM_GETTEXTLENGTH) {
        g_trail += static_cast<char>(data);
        if (id == 2 && g_leaveOnNextMessage) {
            g_leaveOnNextMessage = false;
            win32::removeSubclass(control, &tagging, id);
        }
        if (id == 1 && g_askAgainInside) {
            g_askAgainInside = false;
            g_trail += '(';
            SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
            g_trail += ')';
        }
    }
    if (message == WM_NCDESTROY) {
        g_trail += '~';
        win32::removeSubclass(control, &tagging, id);
    }
    return win32::defSubclass(control, message, wParam, lParam);
}

void checkHandlers()
{
    HWND control = CreateWindowExW(0, L"STATIC", L"xyz", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    const auto ask = [&] {
        g_trail.clear();
        return SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    };
    win32::setSubclass(control, &tagging, 1, 'a');
    win32::setSubclass(control, &tagging, 2, 'b');
    expectThat(ask() == 3 && g_trail == "ba",
               "the newest handler runs first, and the control's own procedure answers last");
    win32::setSubclass(control, &tagging, 1, 'c');
    expectThat(ask() == 3 && g_trail == "bc", "adding a handler again changes its data only");
    expectThat(win32::getSubclass(control, &tagging, 2) == DWORD_PTR{'b'}
                   && !win32::getSubclass(control, &tagging, 3),
               "a handler's data is found by handler and id");
    g_leaveOnNextMessage = true;
    expectThat(ask() == 3 && g_trail == "bc", "a handler that leaves while it runs passes on");
    expectThat(ask() == 3 && g_trail == "c" && !win32::getSubclass(control, &tagging, 2),
               "and is gone from the next message");
    win32::setSubclass(control, &tagging, 2, 'd');
    g_askAgainInside = true;
    expectThat(ask() == 3 && g_trail == "dc(dc)",
               "a message sent from inside a handler runs the whole chain, then the first goes on");
    g_trail.clear();
    DestroyWindow(control);
    expectThat(g_trail == "~~", "both handlers see the control go");
    HWND next = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    expectThat(!win32::getSubclass(next, &tagging, 1) && !win32::getSubclass(next, &tagging, 2),
               "a new control starts with no handlers");
    DestroyWindow(next);
}

void checkCaptions(HWND form, const forms::Window &table, int dpi)
{
    for (const forms::Control &control : table.controls) {
        const bool button = control.kind == forms::Kind::Button;
        if (!button && control.kind != forms::Kind::Label)
            continue; // fields and the result: the system draws their text on one line
        HWND handle = childOf(form, table, control.name);
        const std::wstring caption = win32::widen(win32::windowText(handle));
        RECT client{};
        GetClientRect(handle, &client);
        const RECT area = button ? win32::buttonFace(client) : client;
        const auto font = reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0));
        HDC dc = GetDC(handle);
        HGDIOBJ oldFont = SelectObject(dc, font);
        const auto lines = win32::placeCaption(dc, caption, area, control.align, button);
        SelectObject(dc, oldFont);
        ReleaseDC(handle, dc);
        for (const win32::CaptionLine &line : lines) {
            RECT ink = inkOf(font, line.text);
            if (IsRectEmpty(&ink))
                continue;
            OffsetRect(&ink, line.x, line.y);
            if (ink.left < area.left || ink.top < area.top || ink.right > area.right
                || ink.bottom > area.bottom)
                fail(cat(table.name, ".", control.name, " at ", std::to_string(dpi),
                         " dpi: the ink of \"", win32::narrow(line.text), "\" ", describe(ink),
                         " leaves ", describe(area)));
        }
    }
}

} // namespace

// Every message waiting handled as the program's loop handles it, then the work that waits for
// the loop to fall idle.
void settle()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            win32::TopWindow::dispatch(message);
    win32::runIdleWork();
}

int main()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TaskbarFactory factory;
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(CLSID_TaskbarList, &factory, CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie)))
        fail("the stand-in taskbar could not be registered");

    checkHandlers();
    const int dpi = win32::systemDpi();
    win32::Form1::open();
    HWND calculator = FindWindowW(L"Form1", nullptr);
    if (!calculator) {
        fail("no calculator window");
        return 1;
    }
    settle();
    win32::Form2::showOrRaise(calculator, [] {});
    settle();
    HWND about = FindWindowW(L"Form2", nullptr);
    if (!about) {
        fail("no About window");
        return 1;
    }

    checkAltTabAndTaskbar(calculator, "Form1");
    checkAltTabAndTaskbar(about, "Form2");
    checkSunkenBorders(calculator, forms::kCalculatorWindow);
    checkStacking(calculator, forms::kCalculatorWindow);
    checkStrokes(calculator, forms::kCalculatorWindow, dpi);
    checkStrokes(about, forms::kAboutWindow, dpi);
    checkStacking(about, forms::kAboutWindow);
    checkNames(calculator, forms::kCalculatorWindow);
    checkNames(about, forms::kAboutWindow);
    checkCaptions(calculator, forms::kCalculatorWindow, dpi);
    checkCaptions(about, forms::kAboutWindow, dpi);

    CoRevokeClassObject(cookie);
    std::printf("%d dpi: %s\n", dpi, g_failures ? "failed" : "every check passed");
    return g_failures ? 1 : 0;
}
