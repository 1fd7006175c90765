#pragma once

#include <QIcon>

namespace gelitora {

// The program's classic look, shared by both windows: widget style and font substitutes.
// Call once after the application object exists, before any window is made.
void applyClassicLook();

// The application icon, as the calculator window and the desktop show it.
QIcon applicationIcon();

} // namespace gelitora
