#pragma once

class QWidget;

namespace gelitora::qt {

// Brings one of the program's windows to the front and gives it the keyboard focus, at a request
// the user made elsewhere (a second start, refused): restores it if minimised, raises it, and on
// X11 asks the window manager to activate it as a pager asks for a window the user chose, at the
// server's present time. Focus within the window returns to the control that last had it.
void bringForward(QWidget *window);

// Returns when the display has carried out every request made so far (on X11, one round trip),
// so that what a window did before, such as closing, is done before another program acts.
void syncWithDisplay();

} // namespace gelitora::qt
