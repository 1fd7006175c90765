#include "win32/form1.h"

#include "win32/decimal_separator.h"
#include "win32/digit_filter.h"
#include "win32/form2.h"
#include "win32/message_box.h"
#include "win32/result_label.h"
#include "win32/text.h"

#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/result_rounding.h"
#include "forms/calculator_window.h"

#include <string>

namespace gelitora::win32 {

Form1 *Form1::open()
{
    auto *window = new Form1;
    window->showCentred(nullptr);
    return window;
}

Form1::Form1()
{
    create(forms::kCalculatorWindow, L"IDI_ICON1"); // the application icon
    const BuiltWindow &built = controls();
    m_amount = built.get("Text1");
    m_volume = built.get("Text2");
    m_rate = built.get("Text3");
    m_mass = built.get("Text4");
    m_drips = built.get("Text5");
    m_result = built.get("Label9");
    m_calculate = built.get("Command1");
    m_clear = built.get("Command2");
    m_close = built.get("Command3");
    m_help = built.get("Command4");
    m_convert = built.get("Command5");

    for (HWND field : {m_amount, m_volume, m_rate, m_mass, m_drips})
        watchDigits(field);
    makeResultLabel(m_result);
}

LRESULT Form1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam) {
        onCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    }
    return TopWindow::onMessage(message, wParam, lParam);
}

void Form1::onCommand(HWND control, WORD code)
{
    if (control == m_result && code == kCaptionChanged) {
        roundResult();
        return;
    }
    // An owner-drawn button reports a quick second click as a double click: it is a click too.
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
        return;
    if (control == m_calculate)
        calculateDoseRate();
    else if (control == m_clear)
        clearFields();
    else if (control == m_close)
        DestroyWindow(handle());
    else if (control == m_help)
        showAbout();
    else if (control == m_convert)
        convertDripRate();
}

void Form1::calculateDoseRate()
{
    const core::Outcome outcome = core::calculateDoseRate(
        {windowText(m_amount), windowText(m_volume), windowText(m_rate), windowText(m_mass)},
        decimalSeparator());
    if (!outcome.isAccepted()) {
        showMessage(handle(), outcome.text);
        return;
    }
    setWindowText(m_result, outcome.text);
}

void Form1::roundResult()
{
    const auto rounded = core::roundCaption(windowText(m_result), decimalSeparator());
    if (rounded)
        setWindowText(m_result, *rounded);
}

void Form1::convertDripRate()
{
    const core::Outcome outcome = core::convertDripRate(windowText(m_drips), decimalSeparator());
    if (!outcome.isAccepted()) {
        showMessage(handle(), outcome.text);
        return;
    }
    setWindowText(m_rate, outcome.text);
}

void Form1::clearFields()
{
    for (HWND field : {m_amount, m_volume, m_rate, m_mass, m_drips})
        setWindowText(field, "");
    setWindowText(m_result, "0");
}

void Form1::showAbout()
{
    Form2::showOrRaise(handle());
}

} // namespace gelitora::win32
