#include "win32/form1.h"

#include "win32/control_ids.h"
#include "win32/decimal_separator.h"
#include "win32/form2.h"
#include "win32/key_press.h"
#include "win32/message_box.h"
#include "win32/result_label.h"
#include "win32/screen_units.h"
#include "win32/text.h"

#include "forms/layout.h"

#include "generated/identity.h"

namespace gelitora::win32 {

namespace {

// Sent to the calculator once the About window opened from it has gone.
constexpr UINT kAboutClosed = WM_APP + 1;

// A tooltip's colours, inside the window, where no other program's window can cover it.
constexpr forms::Colour kHintFill{0xFFFFE1};
constexpr int kHintMarginTwips = 30;

class SystemTimer final : public HintTimer
{
public:
    void start(HWND window, UINT_PTR id, int milliseconds) override
    {
        SetTimer(window, id, static_cast<UINT>(milliseconds), nullptr);
    }
    void stop(HWND window, UINT_PTR id) override { KillTimer(window, id); }
};

// Over every other window for a moment, then back among the ordinary ones, still on top: a move
// in the stacking that the system carries out on the screen even where it already counts the
// window as the top one (Wine, whose X window may still lie under another program's).
void raiseOnScreen(HWND window)
{
    constexpr UINT kRaiseOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kRaiseOnly);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kRaiseOnly);
}

} // namespace

Form1 *Form1::open(Form1Setup setup)
{
    auto *window = new Form1(std::move(setup));
    window->showCentred(nullptr);
    window->m_form.shown();
    return window;
}

UINT Form1::anotherCopyMessage()
{
    static const UINT message = RegisterWindowMessageW(widen(identity::kAppId).c_str());
    return message;
}

Form1::Form1(Form1Setup setup)
    : m_setup(std::move(setup))
    , m_form(*this, *m_setup.table, *m_setup.roles)
{
    create(*m_setup.table, L"IDI_ICON1"); // the application icon
    m_dpi = systemDpi();
    makeResultLabel(control(m_setup.roles->result));
    makeHint();
}

Form1::~Form1()
{
    if (Form2 *about = Form2::current())
        about->forgetCalculator();
}

void Form1::makeHint()
{
    m_hintFont = controls().fontFor(forms::kDefaultFont, m_dpi);
    m_hintFill = controls().brushFor(kHintFill);
}

HWND Form1::hintWindow()
{
    // Made the first time it is shown: most runs never show it, and one window fewer is made
    // before the calculator is first drawn. A static control takes neither the focus nor the
    // mouse, and is no tab stop.
    if (!m_hint)
        m_hint = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW, 0, 0,
                                 0, 0, handle(), reinterpret_cast<HMENU>(INT_PTR{kHintId}),
                                 GetModuleHandleW(nullptr), nullptr);
    return m_hint;
}

HintTimer &Form1::hintTimer() const
{
    static SystemTimer system;
    return m_setup.hintTimer ? *m_setup.hintTimer : system;
}

LRESULT Form1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam) {
        const auto index = controls().indexOf(reinterpret_cast<HWND>(lParam));
        if (!index)
            return 0;
        const forms::CalculatorControl control{*index};
        switch (HIWORD(wParam)) {
        case BN_CLICKED:
        case BN_DOUBLECLICKED: // an owner-drawn button's quick second click is a click too
            m_form.pressed(control);
            break;
        case EN_CHANGE:
            m_form.fieldEdited(control);
            break;
        default:
            break;
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kHintTimerId) {
        hintTimer().stop(handle(), kHintTimerId); // once only
        m_form.hintTimerFired();
        return 0;
    }
    if (message == WM_DRAWITEM
        && reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem == m_hint) {
        drawHint(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    }
    if (message == kAboutClosed) {
        m_form.aboutClosed();
        return 0;
    }
    if (message == anotherCopyMessage()) {
        m_form.anotherCopyStarted();
        return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
}

std::optional<LRESULT> Form1::onControlMessage(std::size_t index, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    const forms::CalculatorControl control{index};
    if (const auto key = keyPressOf(message, wParam, lParam)) {
        if (m_form.keyPressed(control, *key) == forms::KeyOutcome::Consumed)
            return 0;
        return std::nullopt;
    }
    switch (message) {
    case WM_IME_CHAR:
        // An input method's text arrives whole, not key by key.
        if (m_form.isField(control)) {
            const wchar_t unit = static_cast<wchar_t>(wParam);
            const std::string taken = m_form.textCommitted(control, narrow({&unit, 1}));
            SendMessageW(this->control(control), EM_REPLACESEL, TRUE,
                         reinterpret_cast<LPARAM>(widen(taken).c_str()));
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        m_form.focusLeft(control);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void Form1::drawHint(const DRAWITEMSTRUCT &item) const
{
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, m_hintFill);
    const int border = forms::strokeWidth(1, m_dpi);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT edge = item.rcItem;
    for (int i = 0; i < border; ++i) {
        FrameRect(dc, &edge, black);
        InflateRect(&edge, -1, -1);
    }
    const std::wstring caption = widen(windowText(item.hwndItem));
    HGDIOBJ oldFont = SelectObject(dc, m_hintFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const int margin = forms::pixels(kHintMarginTwips, m_dpi);
    ExtTextOutW(dc, item.rcItem.left + border + margin, item.rcItem.top + border + margin,
                ETO_CLIPPED, &item.rcItem, caption.data(), static_cast<UINT>(caption.size()),
                nullptr);
    SelectObject(dc, oldFont);
}

std::string Form1::text(Handle control) const
{
    return windowText(this->control(control));
}

void Form1::setText(Handle control, std::string_view text)
{
    HWND target = this->control(control);
    setWindowText(target, text);
    if (m_form.isField(control)) {
        const int end = GetWindowTextLengthW(target);
        SendMessageW(target, EM_SETSEL, end, end);
    }
}

void Form1::setFocus(Handle control)
{
    focusControl(this->control(control));
}

void Form1::closeWindow()
{
    // Later, from the message loop: the window may be inside one of its own handlers.
    PostMessageW(handle(), WM_CLOSE, 0, 0);
}

std::string Form1::decimalSeparator() const
{
    return win32::decimalSeparator();
}

void Form1::showMessage(const forms::Message &message)
{
    if (m_setup.showMessage)
        m_setup.showMessage(handle(), message);
    else
        win32::showMessage(handle(), message);
}

void Form1::showHint(Handle field, std::string_view text)
{
    const std::wstring caption = widen(text);
    hintWindow();
    SetWindowTextW(m_hint, caption.c_str());
    HDC dc = GetDC(m_hint);
    HGDIOBJ oldFont = SelectObject(dc, m_hintFont);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, oldFont);
    ReleaseDC(m_hint, dc);
    const int frame = 2 * (forms::strokeWidth(1, m_dpi) + forms::pixels(kHintMarginTwips, m_dpi));
    const forms::PixelRect place = forms::hintPlace(m_form.table(), field.index,
                                                    {extent.cx + frame, extent.cy + frame}, m_dpi);
    SetWindowPos(m_hint, HWND_TOP, place.left, place.top, place.width, place.height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hint, nullptr, TRUE);
}

void Form1::hideHint()
{
    if (m_hint)
        ShowWindow(m_hint, SW_HIDE);
}

void Form1::startHintTimer(int milliseconds)
{
    hintTimer().start(handle(), kHintTimerId, milliseconds);
}

void Form1::stopHintTimer()
{
    hintTimer().stop(handle(), kHintTimerId);
}

namespace {

// Windows 8's live-region event; the headers at Windows 7 hide it. Windows 7 ignores an event it
// does not know, and a screen reader there hears the alert and name change.
constexpr DWORD kLiveRegionChanged = 0x8019;

} // namespace

void Form1::announce(Handle control, std::string_view)
{
    // The text is already on screen: the hint's own, or the result's caption. A screen reader
    // hears of it by the events it listens to; the hint is an alert.
    if (m_form.isField(control) && IsWindowVisible(m_hint)) {
        NotifyWinEvent(EVENT_SYSTEM_ALERT, m_hint, OBJID_CLIENT, CHILDID_SELF);
        NotifyWinEvent(kLiveRegionChanged, m_hint, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    HWND target = this->control(control);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, target, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(kLiveRegionChanged, target, OBJID_CLIENT, CHILDID_SELF);
}

void Form1::openAbout()
{
    HWND calculator = handle();
    Form2::showOrRaise(calculator, [calculator] { PostMessageW(calculator, kAboutClosed, 0, 0); });
}

std::optional<Form1::Handle> Form1::focusedControl() const
{
    if (const auto index = controls().indexOf(GetFocus()))
        return Handle{*index};
    return std::nullopt;
}

void Form1::bringToFront()
{
    if (IsIconic(handle()))
        ShowWindow(handle(), SW_RESTORE);
    raiseOnScreen(handle());
    SetForegroundWindow(handle());
    if (Form2 *about = Form2::current()) {
        raiseOnScreen(about->handle());
        SetForegroundWindow(about->handle());
    }
}

} // namespace gelitora::win32
