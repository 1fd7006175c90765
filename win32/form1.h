#pragma once

// The calculator window: the table's controls bound to the calculator's behaviour. Each message
// of a field or a button becomes the event the behaviour hears of, and the behaviour's requests
// become calls on the controls.

#include "win32/top_window.h"

#include "forms/calculator_form.h"

#include <functional>
#include <optional>
#include <string>

namespace gelitora::win32 {

// The digit hint's one-shot timer: when it runs out, the window gets WM_TIMER with `id`.
class HintTimer
{
public:
    virtual ~HintTimer() = default;
    virtual void start(HWND window, UINT_PTR id, int milliseconds) = 0;
    virtual void stop(HWND window, UINT_PTR id) = 0;
};

struct Form1Setup {
    const forms::Window *table = &forms::kCalculatorWindow;
    const forms::CalculatorRoles *roles = &forms::kCalculatorRoles;
    // None: the system's timer.
    HintTimer *hintTimer = nullptr;
    // None: the system's message box, which returns once dismissed.
    std::function<void(HWND owner, const forms::Message &message)> showMessage;
};

class Form1 final : public TopWindow, private forms::CalculatorView
{
public:
    static constexpr UINT_PTR kHintTimerId = 1;

    // Creates and shows the window; it deletes itself when destroyed.
    static Form1 *open(Form1Setup setup = {});
    // What a refused second start sends the running copy's calculator window.
    static UINT anotherCopyMessage();

    forms::CalculatorForm &form() { return m_form; }
    HWND control(forms::CalculatorControl control) const
    {
        return controls().control(control.index);
    }
    // The digit hint, a child window of the calculator's own; none until first shown.
    HWND hint() const { return m_hint; }

private:
    explicit Form1(Form1Setup setup);
    ~Form1() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> onControlMessage(std::size_t index, UINT message, WPARAM wParam,
                                            LPARAM lParam) override;
    void makeHint();
    HWND hintWindow(); // made when first needed
    void drawHint(const DRAWITEMSTRUCT &item) const;
    HintTimer &hintTimer() const;

    // forms::CalculatorView
    std::string text(Handle control) const override;
    void setText(Handle control, std::string_view text) override;
    void setFocus(Handle control) override;
    void closeWindow() override;
    std::string decimalSeparator() const override;
    void showMessage(const forms::Message &message) override;
    void showHint(Handle field, std::string_view text) override;
    void hideHint() override;
    void startHintTimer(int milliseconds) override;
    void stopHintTimer() override;
    void announce(Handle control, std::string_view text) override;
    void openAbout() override;
    std::optional<Handle> focusedControl() const override;
    void bringToFront() override;

    Form1Setup m_setup;
    forms::CalculatorForm m_form;
    int m_dpi = USER_DEFAULT_SCREEN_DPI;
    HWND m_hint = nullptr;
    HFONT m_hintFont = nullptr;
    HBRUSH m_hintFill = nullptr;
};

} // namespace gelitora::win32
