#pragma once

// The X11 display Qt draws on, for what Qt itself does not ask of a window manager.

#include <xcb/xcb.h>

namespace gelitora::qt {

// Qt's connection to the X server, or null when the windows are not on X11 (Wayland, offscreen).
xcb_connection_t *x11Connection();

// XCB_ATOM_NONE if the server cannot make it.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);

// The root window of the X screen Qt uses.
xcb_window_t x11Root(xcb_connection_t *connection);

} // namespace gelitora::qt
