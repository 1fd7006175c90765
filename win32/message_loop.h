#pragma once

// The program's message loop, and the work that waits for it to fall idle: whatever the first
// frame does not show (taking the taskbar button away, the annotations for UI Automation) is
// done once every window has been drawn, so that it does not hold the window back.

#include <windows.h>

#include <functional>

namespace gelitora::win32 {

// Queued until the loop next finds no message waiting, not even a window to paint.
void whenIdle(std::function<void()> work);
// Runs what is queued, in order, including work queued meanwhile. The loop calls it; so does a
// test that pumps messages itself.
void runIdleWork();

// Dispatches messages until WM_QUIT, running the idle work whenever the queue is empty; returns
// WM_QUIT's code.
int runMessageLoop();

} // namespace gelitora::win32
