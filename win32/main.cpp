#include "win32/form1.h"
#include "win32/instance_guard.h"
#include "win32/message_box.h"
#include "win32/message_loop.h"
#include "win32/text.h"

#include "forms/calculator_form.h"

#include "generated/identity.h"

#include <windows.h>

#include <exception>

namespace {

using namespace gelitora;

// The box is gone, and the system has handed the activation to the window under it; that
// window's thread takes it up before the running copy is woken (a round trip to the thread),
// so that the hand-over, which that thread finishes in its own time, does not undo the running
// copy's coming forward.
void settleHandOver()
{
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        return;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &ignored);
}

// The running copy is asked to come forward, and allowed to take the foreground from us.
void wakeRunningCopy()
{
    HWND running = FindWindowW(win32::widen(forms::kCalculatorWindow.name).c_str(), nullptr);
    if (!running)
        return;
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    AllowSetForegroundWindow(process);
    PostMessageW(running, win32::Form1::anotherCopyMessage(), 0, 0);
}

int run()
{
    // Checked before any window exists, so a refused second start never shows one.
    const win32::InstanceGuard guard(identity::kAppId);
    if (guard.anotherIsRunning()) {
        win32::showMessage(nullptr, forms::secondStartRefusal());
        settleHandOver();
        wakeRunningCopy();
        return 1;
    }

    win32::Form1::open(); // deletes itself when destroyed; the last window closed ends the loop

    return win32::runMessageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Creating a window or a control that the system refuses throws (a window class that will
    // not register, a window that will not be made); the program then ends quietly rather than
    // through the runtime's abort box.
    try {
        return run();
    } catch (const std::exception &) {
        return 1;
    }
}
