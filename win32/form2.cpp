/*
 * Keeps at most one About window and binds its controls to the About behaviour. showOrRaise brings
 * an open window forward, or makes one, records it in a file-level pointer that current() reads,
 * centres it on the calculator and tells the behaviour it is shown. Clicks and key presses become
 * the behaviour's events, and its requests come back through text, setText, setFocus and
 * closeWindow. The destructor clears the pointer, then runs the closed callback unless
 * forgetCalculator emptied it.
 */
#include "win32/form2.h"

#include "win32/key_press.h"
#include "win32/text.h"

#include "generated/identity.h"

namespace gelitora::win32 {

namespace {

// Set only by showOrRaise and cleared only by the destructor.
Form2 *g_open = nullptr;

} // namespace

void Form2::showOrRaise(HWND calculator, std::function<void()> closed)
{
    if (g_open) {
        SetWindowPos(g_open->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(g_open->handle());
        return;
    }
    g_open = new Form2(std::move(closed));
    g_open->showCentred(calculator);
    g_open->m_form.shown();
}

Form2 *Form2::current()
{
    return g_open;
}

Form2::Form2(std::function<void()> closed)
    : m_form(*this, identity::kAuthor)
    , m_closed(std::move(closed))
{
    create(m_form.table(), nullptr); // no icon
}

Form2::~Form2()
{
    // Cleared before the callback runs, so a callback that asks for current() or calls showOrRaise
    // finds no window.
    g_open = nullptr;
    if (m_closed)
        m_closed();
}

LRESULT Form2::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam) {
        const WORD code = HIWORD(wParam);
        const auto index = controls().indexOf(reinterpret_cast<HWND>(lParam));
        // An owner-drawn button reports a quick second click as a double click: it is a click too.
        if (index && (code == BN_CLICKED || code == BN_DOUBLECLICKED))
            m_form.pressed({*index});
        return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
}

std::optional<LRESULT> Form2::onControlMessage(std::size_t index, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    const auto key = keyPressOf(message, wParam, lParam);
    if (key && m_form.keyPressed({index}, *key) == forms::KeyOutcome::Consumed)
        return 0;
    return std::nullopt;
}

std::string Form2::text(Handle control) const
{
    return windowText(this->control(control));
}

void Form2::setText(Handle control, std::string_view text)
{
    setWindowText(this->control(control), text);
}

void Form2::setFocus(Handle control)
{
    focusControl(this->control(control));
}

void Form2::closeWindow()
{
    // Later, from the message loop: the window may be inside one of its own handlers.
    PostMessageW(handle(), WM_CLOSE, 0, 0);
}

} // namespace gelitora::win32
