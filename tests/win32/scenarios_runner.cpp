// The scenario rows every front-end runs, on the real Win32 windows inside this one process under
// Wine: each row gets a fresh calculator window; keys, characters, pastes and clicks are the
// messages Windows itself would deliver to the focused control, passed through the program's own
// message routing, and everything is read back from the controls. The hint's clock is the
// test's own, and message boxes are recorded and dismissed with OK at once. The sixth-field rows
// run on their fixture table. Prints each failing row, then "N passed, N failed".

#include "win32/decimal_separator.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/message_loop.h"
#include "win32/screen_units.h"
#include "win32/text.h"

#include "forms/about_form.h"
#include "forms/layout.h"
#include "tests/forms/scenario.h"
#include "tests/forms/six_field_table.h"

#include "generated/identity.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gelitora;
using win32::Form1;
using win32::Form2;

namespace {

// Everything the windows were sent or posted, handled as the program's own loop handles it,
// and then what the loop does when it falls idle.
void settle()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            win32::TopWindow::dispatch(message);
    win32::runIdleWork();
}

class ManualTimer final : public win32::HintTimer
{
public:
    void start(HWND window, UINT_PTR id, int milliseconds) override
    {
        m_window = window;
        m_id = id;
        m_deadline = m_now + milliseconds;
    }
    void stop(HWND, UINT_PTR) override { m_deadline.reset(); }
    void advance(int milliseconds)
    {
        m_now += milliseconds;
        if (m_deadline && m_now >= *m_deadline) {
            m_deadline.reset();
            PostMessageW(m_window, WM_TIMER, m_id, 0);
        }
    }

private:
    HWND m_window = nullptr;
    UINT_PTR m_id = 0;
    long long m_now = 0;
    std::optional<long long> m_deadline;
};

struct NamedKey {
    WORD virtualKey;
    bool ctrl = false;
};

NamedKey namedKey(std::string_view name)
{
    if (name == "Enter")
        return {VK_RETURN};
    if (name == "Escape")
        return {VK_ESCAPE};
    if (name == "Backspace")
        return {VK_BACK};
    if (name == "Ctrl+Backspace")
        return {VK_BACK, true};
    if (name == "Delete")
        return {VK_DELETE};
    if (name == "Space")
        return {VK_SPACE};
    if (name == "Tab")
        return {VK_TAB};
    if (name == "Left")
        return {VK_LEFT};
    if (name == "Home")
        return {VK_HOME};
    if (name == "End")
        return {VK_END};
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl+")
        return {static_cast<WORD>(name[5]), true};
    throw std::invalid_argument("no such key: " + std::string(name));
}

// Holds Ctrl down in this thread's keyboard state while a chord's messages are handled.
class CtrlHeld
{
public:
    explicit CtrlHeld(bool held)
        : m_held(held)
    {
        if (!held)
            return;
        GetKeyboardState(m_before);
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        SetKeyboardState(state);
    }
    ~CtrlHeld()
    {
        if (m_held)
            SetKeyboardState(m_before);
    }
    CtrlHeld(const CtrlHeld &) = delete;
    CtrlHeld &operator=(const CtrlHeld &) = delete;

private:
    bool m_held;
    BYTE m_before[256] = {};
};

class Driver final : public forms::scenarios::Driver
{
public:
    Driver(Form1 &form, ManualTimer &timer, const std::vector<std::string> &messages)
        : m_form(form)
        , m_window(form.handle())
        , m_timer(timer)
        , m_messages(messages)
    {}

    void type(const forms::scenarios::ControlName &field, std::string_view text) override
    {
        HWND target = focused(field);
        // Each character as the keyboard's translation delivers it to the focused control.
        for (wchar_t unit : win32::widen(text)) {
            PostMessageW(target, WM_CHAR, unit, 1);
            settle();
        }
    }
    void key(const forms::scenarios::ControlName &control, std::string_view name) override
    {
        HWND target = focused(control);
        const NamedKey key = namedKey(name);
        const CtrlHeld ctrl(key.ctrl);
        const auto scan = static_cast<LPARAM>(MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC));
        // Down, then up: the loop's translation makes the character, if the key types one.
        PostMessageW(target, WM_KEYDOWN, key.virtualKey, 1 | (scan << 16));
        settle();
        PostMessageW(GetFocus(), WM_KEYUP, key.virtualKey, 1 | (scan << 16) | (LPARAM(3) << 30));
        settle();
    }
    void paste(const forms::scenarios::ControlName &field, std::string_view text) override
    {
        HWND target = focused(field);
        putOnClipboard(text);
        SendMessageW(target, WM_PASTE, 0, 0);
        settle();
    }
    void commit(const forms::scenarios::ControlName &field, std::string_view text) override
    {
        HWND target = focused(field);
        for (wchar_t unit : win32::widen(text))
            PostMessageW(target, WM_IME_CHAR, unit, 1);
        settle();
    }
    void click(const forms::scenarios::ControlName &control) override
    {
        HWND target = find(control);
        char className[16] = {};
        GetClassNameA(target, className, sizeof className);
        // A button takes the focus and is pressed; a field takes the focus.
        if (lstrcmpiA(className, "Button") == 0)
            SendMessageW(target, BM_CLICK, 0, 0);
        else
            SetFocus(target);
        settle();
    }
    void focus(const forms::scenarios::ControlName &control) override
    {
        SetFocus(find(control));
        settle();
    }
    void wait(int milliseconds) override
    {
        m_timer.advance(milliseconds);
        settle();
    }
    void clear(const forms::scenarios::ControlName &field) override
    {
        HWND target = focused(field);
        SendMessageW(target, EM_SETSEL, 0, -1);
        SendMessageW(target, WM_CLEAR, 0, 0);
        settle();
    }

    std::string text(const forms::scenarios::ControlName &control) override
    {
        if (control.about && !Form2::current())
            return {};
        return win32::windowText(find(control));
    }
    // Where the hint is, read from the screen: the field whose place the shared rule gives
    // for a hint of this size.
    std::string hint() override
    {
        HWND shown = m_form.hint();
        if (!IsWindowVisible(shown))
            return "none";
        RECT rect{};
        GetWindowRect(shown, &rect);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&rect), 2);
        const forms::PixelRect place{rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top};
        const forms::Window &table = m_form.form().table();
        for (forms::CalculatorControl field : m_form.form().fields())
            if (forms::hintPlace(table, field.index, {place.width, place.height},
                                 win32::systemDpi())
                == place)
                return std::string(table.controls[field.index].name);
        return "misplaced";
    }
    std::string focused() override
    {
        HWND focus = GetFocus();
        const forms::Window &table = m_form.form().table();
        for (std::size_t i = 0; i < table.controls.size(); ++i)
            if (m_form.control({i}) == focus)
                return std::string(table.controls[i].name);
        if (Form2 *about = Form2::current())
            for (std::size_t i = 0; i < forms::kAboutWindow.controls.size(); ++i)
                if (about->control({i}) == focus)
                    return "Form2." + std::string(forms::kAboutWindow.controls[i].name);
        return "none";
    }
    bool aboutOpen() override { return Form2::current() != nullptr; }
    std::vector<std::string> messages() override { return m_messages; }

private:
    HWND find(const forms::scenarios::ControlName &control) const
    {
        if (control.about) {
            Form2 *about = Form2::current();
            if (!about)
                throw std::runtime_error("the About window is not open");
            return about->control({forms::kAboutWindow.indexOf(control.name)});
        }
        return m_form.control({m_form.form().table().indexOf(control.name)});
    }
    // The control, focused first if it is not, as a click on it would.
    HWND focused(const forms::scenarios::ControlName &control) const
    {
        HWND target = find(control);
        if (GetFocus() != target) {
            SetFocus(target);
            settle();
        }
        return target;
    }
    static void putOnClipboard(std::string_view text)
    {
        const std::wstring wide = win32::widen(text);
        const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
        GlobalUnlock(memory);
        // Wine's own clipboard manager may hold the clipboard a moment.
        for (int tries = 0; !OpenClipboard(nullptr); ++tries) {
            if (tries == 200)
                throw std::runtime_error("the clipboard stays busy");
            Sleep(10);
        }
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }

    Form1 &m_form;
    HWND m_window;
    ManualTimer &m_timer;
    const std::vector<std::string> &m_messages;
};

struct Tally {
    int passed = 0;
    int failed = 0;
};

void runRows(std::span<const forms::scenarios::Scenario> rows, const forms::Window &table,
             const forms::CalculatorRoles &roles, Tally &tally)
{
    const std::string separator = win32::decimalSeparator();
    const std::string credit = forms::creditLine(identity::kAuthor);
    for (const forms::scenarios::Scenario &row : rows) {
        ManualTimer timer;
        std::vector<std::string> messages;
        win32::Form1Setup setup;
        setup.table = &table;
        setup.roles = &roles;
        setup.hintTimer = &timer;
        setup.showMessage = [&messages](HWND, const forms::Message &message) {
            messages.push_back(message.text);
        };
        Form1 *form = Form1::open(std::move(setup));
        HWND window = form->handle();
        settle();
        std::vector<std::string> failures;
        try {
            Driver driver(*form, timer, messages);
            failures = forms::scenarios::run(driver, row, separator, credit);
        } catch (const std::exception &error) {
            failures.push_back(std::string("stopped: ") + error.what());
        }
        if (Form2 *about = Form2::current())
            DestroyWindow(about->handle());
        if (IsWindow(window))
            DestroyWindow(window);
        settle();
        if (failures.empty()) {
            ++tally.passed;
            continue;
        }
        ++tally.failed;
        std::printf("FAIL [%s] %s\n", separator.c_str(), row.name);
        for (const std::string &failure : failures)
            std::printf("    %s\n", failure.c_str());
    }
}

} // namespace

int main()
{
    Tally tally;
    runRows(forms::scenarios::kScenarios, forms::kCalculatorWindow, forms::kCalculatorRoles, tally);
    runRows(forms::fixtures::kSixFieldScenarios, forms::fixtures::kSixFieldWindow,
            forms::fixtures::kSixFieldRoles, tally);
    std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
    std::fflush(stdout);
    return tally.failed == 0 ? 0 : 1;
}
