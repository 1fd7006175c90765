// Reads the running program's windows from outside, as the tests see them, and plays the
// platform's part (a close command, a message box's OK). Runs under Wine in the same prefix.
//   probe texts Form1        every control's text, one "name<TAB>text" a line, then the focus,
//                            whether the window is active and how many copies are open, and
//                            the window's own facts: title, inner size, frame, listed by Alt+Tab
//   probe place Form1 Text1  the control's place in the window's inner area, "left top w h"
//   probe centre Form1 Text1 the control's centre on the screen, "x y"
//   probe screen Form1 Text1 the control's place on the screen, "left top w h"
//   probe close Form1        a close command from the platform
//   probe press Form1 Command4  a click on the button, however the window lies
//   probe box                the open message box: its title, text and whether it has an icon
//   probe ok                 presses the message box's OK
//   probe hint               the digit hint on screen: its text and the field it is placed for
//   probe cover              a window of another program over the calculator, until killed
//   probe font 8.25 0        the face and cell height "MS Sans Serif" resolves to here
//   probe clip TEXT          puts the text on the clipboard
//   probe clip-digits N      puts N digits on the clipboard
//   probe dpi 144            sets the system DPI that programs started next will have
//   probe serve              answers such commands read from its input, one a line
// Exit status 0 when the thing asked about exists, 2 when it does not.
#include "win32/control_ids.h"
#include "win32/text.h"

#include "forms/about_window.h"
#include "forms/calculator_window.h"
#include "forms/layout.h"

#include <commctrl.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace gelitora;

namespace {

constexpr int kMissing = 2;

void print(const std::string &line)
{
    const std::string withEnd = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), withEnd.data(), static_cast<DWORD>(withEnd.size()),
              &written, nullptr);
}

const forms::Window *tableOf(const std::string &name)
{
    if (name == forms::kCalculatorWindow.name)
        return &forms::kCalculatorWindow;
    if (name == forms::kAboutWindow.name)
        return &forms::kAboutWindow;
    return nullptr;
}

// The command id of the table's control of that name.
std::optional<int> idOf(const forms::Window &table, const std::string &name)
{
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (table.controls[i].name == name)
            return win32::controlId(i);
    return std::nullopt;
}

HWND findForm(const std::string &name)
{
    HWND form = FindWindowW(win32::widen(name).c_str(), nullptr);
    return form && IsWindowVisible(form) ? form : nullptr;
}

// A control's text as another process holds it: WM_GETTEXT is marshalled across processes.
std::string textOf(HWND control)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring buffer(length + 1, L'\0');
    SendMessageTimeoutW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return win32::narrow(buffer.c_str());
}

struct Found {
    const wchar_t *className;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM context)
{
    auto &found = *reinterpret_cast<Found *>(context);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && lstrcmpW(name, found.className) == 0)
        found.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> visibleOfClass(const wchar_t *className)
{
    Found found{className, {}};
    EnumWindows(&collect, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

int texts(const std::string &formName)
{
    const forms::Window *table = tableOf(formName);
    HWND form = table ? findForm(formName) : nullptr;
    if (!form)
        return kMissing;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    std::string focus = "-";
    for (const forms::Control &control : table->controls) {
        HWND handle = GetDlgItem(form, *idOf(*table, std::string(control.name)));
        print(std::string(control.name) + "\t" + textOf(handle));
        if (handle && handle == thread.hwndFocus)
            focus = control.name;
    }
    print("focus\t" + focus);
    print(std::string("active\t") + (thread.hwndActive == form ? "1" : "0"));
    print("copies\t" + std::to_string(visibleOfClass(win32::widen(formName).c_str()).size()));
    print("title\t" + textOf(form));
    RECT inner{};
    GetClientRect(form, &inner);
    print("size\t" + std::to_string(inner.right) + "x" + std::to_string(inner.bottom));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE));
    // A frameless popup cannot be moved or resized by the user. Alt+Tab lists a visible window
    // that has no owner and is neither a tool window nor one that refuses activation (the
    // taskbar button is taken away at run time: tst_in_process checks that).
    const bool frameless = (style & WS_POPUP) && !(style & (WS_CAPTION | WS_THICKFRAME));
    print(std::string("frameless\t") + (frameless ? "1" : "0"));
    const bool listed =
        !GetWindow(form, GW_OWNER) && !(exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
    print(std::string("alttab\t") + (listed ? "1" : "0"));
    print(std::string("foreground\t") + (GetForegroundWindow() == form ? "1" : "0"));
    // In front: what the user sees at the window's centre is the window.
    RECT outer{};
    GetWindowRect(form, &outer);
    const POINT middle{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
    const bool front = GetAncestor(WindowFromPoint(middle), GA_ROOT) == form;
    print(std::string("front\t") + (front ? "1" : "0"));
    return 0;
}

int place(const std::string &formName, const std::string &controlName, bool onScreen)
{
    const forms::Window *table = tableOf(formName);
    HWND form = table ? findForm(formName) : nullptr;
    const auto id = table ? idOf(*table, controlName) : std::nullopt;
    if (!form || !id)
        return kMissing;
    RECT rect{};
    HWND control = GetDlgItem(form, *id);
    GetWindowRect(control, &rect);
    if (!onScreen)
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&rect), 2);
    print(std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
          + std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top));
    return 0;
}

int centre(const std::string &formName, const std::string &controlName)
{
    const forms::Window *table = tableOf(formName);
    HWND form = table ? findForm(formName) : nullptr;
    const auto id = table ? idOf(*table, controlName) : std::nullopt;
    if (!form || !id)
        return kMissing;
    RECT place{};
    GetWindowRect(GetDlgItem(form, *id), &place);
    print(std::to_string((place.left + place.right) / 2) + " "
          + std::to_string((place.top + place.bottom) / 2));
    return 0;
}

int box()
{
    const auto boxes = visibleOfClass(L"#32770");
    if (boxes.empty())
        return kMissing;
    HWND dialog = boxes.front();
    constexpr int kMessageText = 0xFFFF; // the message box's text control
    print("title\t" + textOf(dialog));
    print("text\t" + textOf(GetDlgItem(dialog, kMessageText)));
    // The icon is a visible icon static that holds an icon; its id differs between Windows
    // and Wine, and Wine keeps it, empty, in a box without an icon.
    bool icon = false;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (IsWindowVisible(child) && (style & SS_TYPEMASK) == SS_ICON
            && SendMessageW(child, STM_GETICON, 0, 0) != 0)
            icon = true;
    }
    print(std::string("icon\t") + (icon ? "1" : "0"));
    print("boxes\t" + std::to_string(boxes.size()));
    return 0;
}

int ok()
{
    const auto boxes = visibleOfClass(L"#32770");
    if (boxes.empty())
        return kMissing;
    PostMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(boxes.front(), IDOK)));
    return 0;
}

int press(const std::string &formName, const std::string &controlName)
{
    const forms::Window *table = tableOf(formName);
    HWND form = table ? findForm(formName) : nullptr;
    const auto id = table ? idOf(*table, controlName) : std::nullopt;
    if (!form || !id)
        return kMissing;
    PostMessageW(GetDlgItem(form, *id), BM_CLICK, 0, 0);
    return 0;
}

int close(const std::string &formName)
{
    HWND form = findForm(formName);
    if (!form)
        return kMissing;
    PostMessageW(form, WM_CLOSE, 0, 0);
    return 0;
}

int hint()
{
    const forms::Window &table = forms::kCalculatorWindow;
    HWND form = findForm(std::string(table.name));
    HWND shown = form ? GetDlgItem(form, win32::kHintId) : nullptr;
    if (!shown || !IsWindowVisible(shown))
        return kMissing;
    RECT rect{};
    GetWindowRect(shown, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&rect), 2);
    const forms::PixelRect place{rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top};
    // The DPI the calculator was made at (this probe may have started at another): the one
    // that gives its inner size.
    RECT inner{};
    GetClientRect(form, &inner);
    int dpi = 0;
    for (int candidate = 48; candidate <= 480 && !dpi; ++candidate)
        if (forms::innerSize(table, candidate) == forms::PixelSize{inner.right, inner.bottom})
            dpi = candidate;
    std::string under = "-";
    for (std::size_t i = 0; i < table.controls.size(); ++i)
        if (table.controls[i].kind == forms::Kind::TextField
            && forms::hintPlace(table, i, {place.width, place.height}, dpi) == place)
            under = table.controls[i].name;
    print("hint\t" + textOf(shown));
    print("under\t" + under);
    return 0;
}

LRESULT CALLBACK coverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// Another program's window, over the whole calculator and active, as a user leaves one.
int cover()
{
    HWND calculator = findForm(std::string(forms::kCalculatorWindow.name));
    if (!calculator)
        return kMissing;
    RECT over{};
    GetWindowRect(calculator, &over);
    InflateRect(&over, 20, 20);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &coverProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"Cover";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"Cover", L"Cover", WS_POPUP | WS_VISIBLE, over.left, over.top,
                                  over.right - over.left, over.bottom - over.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(window);
    print("covered");
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

int font(double points, bool bold)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    HFONT made = CreateFontW(-static_cast<int>(std::lround(points * dpi / 72.0)), 0, 0, 0,
                             bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HGDIOBJ old = SelectObject(screen, made);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    DeleteObject(made);
    ReleaseDC(nullptr, screen);
    print(win32::narrow(face) + "\t" + std::to_string(metrics.tmHeight) + "\t"
          + std::to_string(metrics.tmCharSet));
    return 0;
}

int clip(const std::string &text)
{
    const std::wstring wide = win32::widen(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return 1;
    // Another program (Wine's own clipboard manager, for one) may hold the clipboard a moment.
    int tries = 0;
    while (!OpenClipboard(nullptr)) {
        if (++tries == 100)
            return 1;
        Sleep(20);
    }
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    return 0;
}

int setDpi(DWORD dpi)
{
    const LSTATUS set = RegSetKeyValueW(HKEY_CURRENT_CONFIG, L"Software\\Fonts", L"LogPixels",
                                        REG_DWORD, &dpi, sizeof dpi);
    return set == ERROR_SUCCESS ? 0 : 1;
}

int command(const std::vector<std::string> &args);

// Answers one command a line (its words separated by tabs) until its input ends: one process
// for a whole session, rather than a Wine start for each reading. Each answer ends with a line
// of an end-of-transmission character and the command's exit status.
int serve()
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string line;
    char next = 0;
    DWORD read = 0;
    while (ReadFile(input, &next, 1, &read, nullptr) && read == 1) {
        if (next == '\r')
            continue;
        if (next != '\n') {
            line.push_back(next);
            continue;
        }
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos;
             start = tab + 1, tab = line.find('\t', start))
            args.push_back(line.substr(start, tab - start));
        args.push_back(line.substr(start));
        line.clear();
        const int status = command(args);
        std::string end(1, '\x04');
        end.append(std::to_string(status));
        print(end);
    }
    return 0;
}

int command(const std::vector<std::string> &args)
{
    const auto has = [&](std::size_t count) { return args.size() >= count; };
    if (has(2) && args[0] == "texts")
        return texts(args[1]);
    if (has(3) && args[0] == "centre")
        return centre(args[1], args[2]);
    if (has(3) && args[0] == "place")
        return place(args[1], args[2], false);
    if (has(3) && args[0] == "screen")
        return place(args[1], args[2], true);
    if (has(3) && args[0] == "press")
        return press(args[1], args[2]);
    if (has(2) && args[0] == "close")
        return close(args[1]);
    if (has(1) && args[0] == "box")
        return box();
    if (has(1) && args[0] == "ok")
        return ok();
    if (has(1) && args[0] == "hint")
        return hint();
    if (has(1) && args[0] == "cover")
        return cover();
    if (has(3) && args[0] == "font")
        return font(std::atof(args[1].c_str()), args[2] == "1");
    if (has(2) && args[0] == "clip-digits")
        return clip(std::string(static_cast<std::size_t>(std::atol(args[1].c_str())), '7'));
    if (has(2) && args[0] == "clip")
        return clip(args[1]);
    if (has(2) && args[0] == "dpi")
        return setDpi(static_cast<DWORD>(std::atol(args[1].c_str())));
    if (has(1) && args[0] == "serve")
        return serve();
    print("usage: probe texts|place|centre|press|close|box|ok|hint|cover|font|clip|serve ...");
    return 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(win32::narrow(argv[i]));
    return command(args);
}
