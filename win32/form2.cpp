#include "win32/form2.h"

#include "win32/text.h"

#include "forms/about_window.h"

#include "generated/identity.h"

namespace gelitora::win32 {

namespace {

Form2 *g_open = nullptr;

} // namespace

void Form2::showOrRaise(HWND calculator)
{
    if (g_open) {
        SetWindowPos(g_open->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(g_open->handle());
        return;
    }
    g_open = new Form2;
    g_open->showCentred(calculator);
}

std::string Form2::creditLine()
{
    return std::string("Автор: ") + identity::kAuthor;
}

Form2::Form2()
{
    create(forms::kAboutWindow, nullptr); // no icon
    m_credit = controls().get("Label4");
    m_author = controls().get("Command1");
    m_ok = controls().get("Command2");
}

Form2::~Form2()
{
    g_open = nullptr;
}

LRESULT Form2::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam) {
        const WORD code = HIWORD(wParam);
        const auto control = reinterpret_cast<HWND>(lParam);
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
            if (control == m_author)
                setWindowText(m_credit, creditLine());
            else if (control == m_ok)
                DestroyWindow(handle());
        }
        return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
}

} // namespace gelitora::win32
