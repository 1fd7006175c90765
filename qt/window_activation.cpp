#include "qt/window_activation.h"

#include "qt/x11.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace gelitora::qt {

namespace {

// The X server's present time: the time stamp of a property change made just now, on a
// connection of our own, since Qt's own reads every event of its connection itself.
xcb_timestamp_t serverTime()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, x11Root(connection), 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
            const bool changed = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            if (changed)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            std::free(event);
            if (changed)
                break;
        }
    }
    xcb_disconnect(connection);
    return time;
}

} // namespace

void bringForward(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    xcb_connection_t *connection = x11Connection();
    const xcb_atom_t activeWindow =
        connection ? internAtom(connection, "_NET_ACTIVE_WINDOW") : xcb_atom_t{XCB_ATOM_NONE};
    if (activeWindow == XCB_ATOM_NONE) {
        window->activateWindow();
        return;
    }
    // Qt asks as the application itself, with the time of the last event it saw: a window
    // manager that prevents focus stealing keeps such a request from a window in the background
    // behind the one the user works in. This request comes from the user, who has just started
    // the program again.
    constexpr std::uint32_t kSourceUser = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = activeWindow;
    message.data.data32[0] = kSourceUser;
    message.data.data32[1] = serverTime();
    xcb_send_event(connection, 0, x11Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

void syncWithDisplay()
{
    if (xcb_connection_t *connection = x11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace gelitora::qt
