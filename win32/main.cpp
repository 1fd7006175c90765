#include "win32/form1.h"
#include "win32/instance_guard.h"
#include "win32/message_box.h"

#include "generated/identity.h"

#include <commctrl.h>
#include <windows.h>

#include <exception>
#include <string_view>

namespace {

constexpr std::string_view kAlreadyRunning = "Запуск программы уже произведён!!";

int run()
{
    using namespace gelitora::win32;

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    // Checked before any window exists, so a refused second start never shows one.
    const InstanceGuard guard(gelitora::identity::kAppId);
    if (guard.anotherIsRunning()) {
        showMessage(nullptr, kAlreadyRunning, BoxIcon::Stop);
        return 1;
    }

    Form1::open(); // deletes itself when destroyed; the last window closed ends the loop

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TopWindow::routeDialogMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Only a window the system refuses to create throws; the program then ends quietly rather
    // than through the runtime's abort box.
    try {
        return run();
    } catch (const std::exception &) {
        return 1;
    }
}
