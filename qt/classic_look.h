#pragma once

#include <QIcon>
#include <QPalette>

class QScreen;
class QWidget;

namespace gelitora::qt {

// The program's classic look, shared by both windows: widget style, font substitutes and a
// palette of its own. Call once after the application object exists, before any window is made.
void applyClassicLook();

// The light, classic colours every window, message box and menu of the program uses, whatever
// the desktop's theme: a dark theme would otherwise give white digits on the white fields.
QPalette classicPalette();

// Makes a widget one of the program's top-level windows: a normal window, without a frame or
// title bar, that ends the program when it is the last to close, and asks the desktop to keep it
// off the taskbar and the pager and to let nobody move it (where the desktop honours that).
void makeClassicWindow(QWidget *window);

// Places a window in the middle of the screen's available area (the screen less its panels),
// kept inside that area; a window wider or taller than the area starts at its left or top edge.
void centreOnAvailableArea(QWidget *window, const QScreen *screen);

// The application icon, as the calculator window and the desktop show it.
QIcon applicationIcon();

} // namespace gelitora::qt
