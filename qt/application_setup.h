#pragma once

namespace gelitora::qt {

// Names the running program towards the desktop: its name (the X window class), the title Qt
// adds to its windows, and the desktop entry it is installed under, so that docks and task
// lists show the entry's name and icon. Puts Qt's own texts into Russian, and the places the
// accessibility bus reports into the screen's own pixels. Called once the application object
// exists, before any window.
void setUpApplication();

} // namespace gelitora::qt
