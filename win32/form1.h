#pragma once

// The calculator window: which control plays which role, and the handlers. Each handler reads
// the controls, asks the core, and writes the controls or shows the core's refusal.

#include "win32/top_window.h"

namespace gelitora::win32 {

class Form1 final : public TopWindow
{
public:
    // Creates and shows the window; it deletes itself when destroyed.
    static Form1 *open();

private:
    Form1();
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCommand(HWND control, WORD code);

    void calculateDoseRate();
    void roundResult();
    void convertDripRate();
    void clearFields();
    void showAbout();

    HWND m_amount = nullptr; // Text1
    HWND m_volume = nullptr; // Text2
    HWND m_rate = nullptr;   // Text3
    HWND m_mass = nullptr;   // Text4
    HWND m_drips = nullptr;  // Text5
    HWND m_result = nullptr; // Label9
    HWND m_calculate = nullptr, m_clear = nullptr, m_close = nullptr, m_help = nullptr,
         m_convert = nullptr;
};

} // namespace gelitora::win32
