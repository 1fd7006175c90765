#pragma once

// The About window: the table's controls bound to the About window's behaviour. One copy at
// most.

#include "win32/top_window.h"

#include "forms/about_form.h"

#include <functional>
#include <string>

namespace gelitora::win32 {

class Form2 final : public TopWindow, private forms::AboutView
{
public:
    // Opens the window centred on the calculator's screen, or brings the open one to the front
    // unchanged. `closed` runs once the window has gone.
    static void showOrRaise(HWND calculator, std::function<void()> closed);
    // The open window, if any.
    static Form2 *current();

    // The calculator has gone: nobody is to hear of the close.
    void forgetCalculator() { m_closed = nullptr; }
    HWND control(forms::AboutControl control) const { return controls().control(control.index); }

private:
    explicit Form2(std::function<void()> closed);
    ~Form2() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> onControlMessage(std::size_t index, UINT message, WPARAM wParam,
                                            LPARAM lParam) override;

    // forms::AboutView
    std::string text(Handle control) const override;
    void setText(Handle control, std::string_view text) override;
    void setFocus(Handle control) override;
    void closeWindow() override;

    forms::AboutForm m_form;
    std::function<void()> m_closed;
};

} // namespace gelitora::win32
