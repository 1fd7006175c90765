/*
 * Exposes Qt's own X11 connection to the rest of the program for raw XCB requests. x11Connection
 * yields null off X11, so callers check it before handing it to internAtom or x11Root.
 */
#include "qt/x11.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace gelitora::qt {

xcb_connection_t *x11Connection()
{
    // qGuiApp is null until a QGuiApplication exists, so this check lets the function be called at
    // any time.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // With a null error pointer, a failed request gives a null reply here, which the next line
    // turns into XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t x11Root(xcb_connection_t *connection)
{
    // Takes the first screen the server's setup lists.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace gelitora::qt
