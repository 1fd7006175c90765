#pragma once

// The About window: how to use the program, and the credit line. One copy at most.

#include "win32/top_window.h"

#include <string>

namespace gelitora::win32 {

class Form2 final : public TopWindow
{
public:
    // Opens the window centred on the calculator's screen, or brings the open one to the front
    // unchanged.
    static void showOrRaise(HWND calculator);
    static std::string creditLine();

private:
    Form2();
    ~Form2() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_credit = nullptr; // Label4
    HWND m_author = nullptr; // Command1
    HWND m_ok = nullptr;     // Command2
};

} // namespace gelitora::win32
