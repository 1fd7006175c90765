#include "qt/classic_look.h"

#include "forms/layout.h"

#include "qt/classic_font.h"
#include "qt/x11.h"

#include "forms/window_table.h"

#include "resources/icon/gelitora.xpm"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace gelitora::qt {

void applyClassicLook()
{
    // Classic raised 3D buttons and sunken fields, whatever the desktop's own style.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QApplication::setPalette(classicPalette());
    installFontSubstitutes();
    // The windows' own font is the application's: a field made before its font is set lays out
    // its text once in the application's font, and the desktop's would cost a font set-up of its
    // own that no window shows. Message boxes and menus take it too, as on the classic desktop.
    QApplication::setFont(classicFont(forms::kDefaultFont.points, forms::kDefaultFont.bold));
}

namespace {

QPalette makeClassicPalette()
{
    // The system colours of the desktop these windows were drawn for.
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor grayText(0x6D, 0x6D, 0x6D);
    QPalette colours(Qt::black, face, Qt::white, QColor(0xA0, 0xA0, 0xA0), QColor(0xA0, 0xA0, 0xA0),
                     Qt::black, Qt::white, Qt::white, face);
    colours.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    colours.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    colours.setColor(QPalette::ButtonText, Qt::black);
    // The classic navy selection: white digits on the later, lighter blue reach 4.5:1 only
    // just, and less where a glyph's edges are smoothed.
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    colours.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    colours.setColor(QPalette::ToolTipText, Qt::black);
    colours.setColor(QPalette::PlaceholderText, grayText);
    colours.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    colours.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, grayText);
    colours.setColor(QPalette::Disabled, QPalette::Base, face);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xCC, 0xE8, 0xFF));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    return colours;
}

} // namespace

QPalette classicPalette()
{
    // Made once: every control starts from it.
    static const QPalette colours = makeClassicPalette();
    return colours;
}

namespace {

// Asks the window manager, before a window is mapped (a window manager reads these when it
// manages a window), to keep it off the taskbar and the pager, and to let nobody move it: the
// windows are placed where they are for good, and Alt+drag would otherwise move them.
class WindowManagerHints : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<QWidget *>(watched)) {
                if (xcb_connection_t *connection = x11Connection()) {
                    const auto id = static_cast<xcb_window_t>(window->winId());
                    askToSkipTaskbar(connection, id);
                    askToKeepInPlace(connection, id);
                    xcb_flush(connection);
                }
            }
        }
        return false;
    }

private:
    // Qt keeps the states it does not know.
    static void askToSkipTaskbar(xcb_connection_t *connection, xcb_window_t id)
    {
        const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
        const std::array<xcb_atom_t, 2> skip = {
            internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
        if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
            return;
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(skip.size()), skip.data());
    }

    // The Motif hints list the functions the window manager may offer: without "move" there is
    // no moving by Alt+drag or the keyboard. Closing and minimising stay as they were; the
    // fixed size already rules out resizing and maximising. Qt writes these hints only when a
    // window's flags change, which these windows' never do once shown.
    static void askToKeepInPlace(xcb_connection_t *connection, xcb_window_t id)
    {
        const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
        if (hints == XCB_ATOM_NONE)
            return;
        constexpr std::uint32_t kFunctions = 1U << 0;
        constexpr std::uint32_t kDecorations = 1U << 1;
        constexpr std::uint32_t kMinimise = 1U << 3;
        constexpr std::uint32_t kClose = 1U << 5;
        // flags, functions, decorations (none: the windows are frameless), input mode, status
        const std::array<std::uint32_t, 5> motif = {kFunctions | kDecorations, kMinimise | kClose,
                                                    0, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32,
                            static_cast<std::uint32_t>(motif.size()), motif.data());
    }
};

// The desktop's work area in the screen's own pixels (_NET_WORKAREA of the first desktop), if
// the desktop publishes one. Qt gives it in scaled pixels rounded to whole ones, which at a
// factor of 3 can put a window's edge a pixel onto a panel.
std::optional<QRect> nativeWorkArea()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t workArea = internAtom(connection, "_NET_WORKAREA");
    const xcb_window_t root = x11Root(connection);
    if (workArea == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, workArea, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QRect> area;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        area = QRect(static_cast<int>(values[0]), static_cast<int>(values[1]),
                     static_cast<int>(values[2]), static_cast<int>(values[3]));
    }
    std::free(reply);
    return area;
}

// The screen's available area in Qt's scaled pixels, shrunk to whole pixels that lie wholly
// inside the work area.
QRect availableArea(const QScreen *screen)
{
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    const std::optional<QRect> native = nativeWorkArea();
    if (!native || ratio <= 1.0)
        return area;
    // Qt scales a screen about its top left corner, which keeps its place.
    const QPoint origin = screen->geometry().topLeft();
    const QRect screenNative(origin, screen->geometry().size() * ratio);
    const QRect inside = native->intersected(screenNative);
    if (inside.isEmpty())
        return area;
    const auto scaledUp = [&](int value, int from) {
        return from + static_cast<int>(std::ceil((value - from) / ratio));
    };
    const auto scaledDown = [&](int value, int from) {
        return from + static_cast<int>(std::floor((value - from) / ratio));
    };
    const QRect exact(
        QPoint(scaledUp(inside.left(), origin.x()), scaledUp(inside.top(), origin.y())),
        QPoint(scaledDown(inside.right() + 1, origin.x()) - 1,
               scaledDown(inside.bottom() + 1, origin.y()) - 1));
    return exact.isValid() ? exact : area;
}

} // namespace

void makeClassicWindow(QWidget *window)
{
    // A tool window keeps off the taskbar by itself, but a window manager may then never give
    // it the keyboard focus (openbox with a screen reader running); a normal window always gets
    // it, and asks to be left off the taskbar by its state instead.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_QuitOnClose);
    window->installEventFilter(new WindowManagerHints(window));
}

void centreOnAvailableArea(QWidget *window, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = availableArea(screen);
    const QSize size = window->frameGeometry().size();
    const forms::PixelPoint at = forms::centredIn(
        {area.left(), area.top(), area.width(), area.height()}, {size.width(), size.height()});
    window->move(at.x, at.y);
}

namespace {

// The compiled-in XPM read directly: its header ("64 64 39 1"), one colour per line
// ("<code> c #RRGGBB" or "c None"), then one row of codes per line. Qt's own XPM reader would
// give the same pixels, at ten times the cost in a start-up.
QImage decodeIcon(const char *const *xpm)
{
    int width = 0, height = 0, colours = 0, codeLength = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &codeLength) != 4
        || codeLength != 1 || width <= 0 || height <= 0)
        return QImage(xpm);
    std::array<QRgb, 256> table{};
    bool transparent = false;
    for (int i = 1; i <= colours; ++i) {
        const char *line = xpm[i];
        const auto code = static_cast<unsigned char>(line[0]);
        const char *value = std::strstr(line + 1, " c ");
        if (!value)
            return QImage(xpm);
        value += 3;
        if (value[0] == '#') {
            table[code] = 0xFF000000U | static_cast<QRgb>(std::strtoul(value + 1, nullptr, 16));
        } else {
            table[code] = 0; // None
            transparent = true;
        }
    }
    QImage image(width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char *row = xpm[1 + colours + y];
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[x] = table[static_cast<unsigned char>(row[x])];
    }
    return image;
}

} // namespace

QIcon applicationIcon()
{
    // Built from the pixels compiled in: reading an image file would make Qt scan and load its
    // image format plugins at start-up, which costs more than the rest of the icon.
    return QIcon(QPixmap::fromImage(decodeIcon(gelitora_xpm)));
}

} // namespace gelitora::qt
