#include "win32/message_loop.h"

#include "win32/top_window.h"

#include <deque>
#include <utility>

namespace gelitora::win32 {

namespace {

std::deque<std::function<void()>> &idleWork()
{
    static std::deque<std::function<void()>> work;
    return work;
}

} // namespace

void whenIdle(std::function<void()> work)
{
    idleWork().push_back(std::move(work));
}

void runIdleWork()
{
    auto &queue = idleWork();
    while (!queue.empty()) {
        const std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        work();
    }
}

int runMessageLoop()
{
    MSG message{};
    for (;;) {
        // An empty queue means every window has painted; only then does the idle work run, and
        // only then does the loop wait.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            runIdleWork();
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0)
                break;
            if (got == -1)
                return 1;
        } else if (message.message == WM_QUIT) {
            break;
        }
        TopWindow::dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace gelitora::win32
