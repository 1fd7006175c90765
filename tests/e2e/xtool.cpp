// Small X11 helper for the end-to-end tests: the pieces of a desktop session that a bare
// Xvfb lacks (a window manager's close request, a clipboard owner, a screenshot) and a
// log of every top-level window that gets mapped.
//
//   xtool list                  viewable top-level windows, bottom to top: id pid x y w h title
//   xtool maplog                one line per top-level MapNotify, until killed
//   xtool close <window-id>     send WM_DELETE_WINDOW, as a window manager's close button does
//   xtool clipboard <text>      own the CLIPBOARD with <text>; prints "ready", serves until killed
//   xtool shot <file.png>       save the whole screen
//   xtool colours x y w h       the most frequent colours of a screen area: count rrggbb
//   xtool panel <left> <top>    a dock that reserves <left> px at the left edge and <top> px at
//                               the top (a desktop panel's strut); prints "ready", lives until
//                               killed
//   xtool cover x y w h         another program's plain window, titled "cover", at that place;
//                               prints its id once mapped, lives until killed

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

struct DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openDisplay()
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "xtool: cannot open display\n");
        std::exit(2);
    }
    return display;
}

// A vanished window must not end the helper: windows come and go while it looks at them.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long windowPid(Display *display, Window window)
{
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data)
            == Success
        && data) {
        if (format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

std::string windowTitle(Display *display, Window window)
{
    Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return title;
}

void printWindow(Display *display, Window window, const char *prefix)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    std::printf("%s0x%lx %ld %d %d %d %d %s\n", prefix, window, windowPid(display, window),
                attributes.x, attributes.y, attributes.width, attributes.height,
                windowTitle(display, window).c_str());
    std::fflush(stdout);
}

int listWindows()
{
    DisplayPtr display = openDisplay();
    XSetErrorHandler(ignoreErrors);
    Window root = DefaultRootWindow(display.get());
    Window rootReturn = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    XGrabServer(display.get()); // one consistent picture of the stacking order
    if (XQueryTree(display.get(), root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display.get(), children[i], &attributes)
                && attributes.map_state == IsViewable)
                printWindow(display.get(), children[i], "");
        }
        XFree(children);
    }
    XUngrabServer(display.get());
    return 0;
}

int logMaps()
{
    DisplayPtr display = openDisplay();
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
    XSync(display.get(), False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display.get(), &event);
        if (event.type == MapNotify)
            printWindow(display.get(), event.xmap.window, "map ");
        else if (event.type == UnmapNotify)
            std::printf("unmap 0x%lx\n", event.xunmap.window), std::fflush(stdout);
    }
}

int closeWindow(const char *idText)
{
    DisplayPtr display = openDisplay();
    Window window = std::strtoul(idText, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display.get(), window, False, NoEventMask, &event))
        return 1;
    XSync(display.get(), False);
    return 0;
}

int countColours(char **area)
{
    DisplayPtr display = openDisplay();
    const int x = std::atoi(area[0]), y = std::atoi(area[1]);
    const auto width = static_cast<unsigned>(std::atoi(area[2]));
    const auto height = static_cast<unsigned>(std::atoi(area[3]));
    XImage *image = XGetImage(display.get(), DefaultRootWindow(display.get()), x, y, width, height,
                              AllPlanes, ZPixmap);
    if (!image)
        return 1;
    std::map<unsigned long, long> counts;
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column)
            ++counts[XGetPixel(image, static_cast<int>(column), static_cast<int>(row))
                     & 0xFFFFFFUL];
    XDestroyImage(image);
    std::vector<std::pair<long, unsigned long>> ranked;
    for (const auto &[pixel, count] : counts)
        ranked.emplace_back(count, pixel);
    std::sort(ranked.rbegin(), ranked.rend());
    if (ranked.size() > 16)
        ranked.resize(16);
    for (const auto &[count, pixel] : ranked)
        std::printf("%ld %06lx\n", count, pixel);
    return 0;
}

int showPanel(const char *leftText, const char *topText)
{
    DisplayPtr display = openDisplay();
    Display *d = display.get();
    const long left = std::atol(leftText), top = std::atol(topText);
    const int screenWidth = DisplayWidth(d, DefaultScreen(d));
    // One window on the left edge; its strut reserves both bands, as a panel's may.
    Window panel = XCreateSimpleWindow(
        d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(std::max(left, 1L)),
        static_cast<unsigned>(DisplayHeight(d, DefaultScreen(d))), 0, 0, 0x303030);
    Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d, panel, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&dock), 1);
    // left, right, top, bottom, then the start and end of each band.
    long strut[12] = {
        left, 0, top, 0, 0, DisplayHeight(d, DefaultScreen(d)) - 1, 0, 0, 0, screenWidth - 1, 0, 0};
    XChangeProperty(d, panel, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(strut), 12);
    XChangeProperty(d, panel, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(strut), 4);
    // Where it asked to be, not where a window manager would place a new window.
    XSizeHints position{};
    position.flags = USPosition | PPosition;
    XSetWMNormalHints(d, panel, &position);
    XMapWindow(d, panel);
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
    }
}

int showCover(char **area)
{
    DisplayPtr display = openDisplay();
    Display *d = display.get();
    const int x = std::atoi(area[0]), y = std::atoi(area[1]);
    const auto width = static_cast<unsigned>(std::atoi(area[2]));
    const auto height = static_cast<unsigned>(std::atoi(area[3]));
    Window cover =
        XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, width, height, 0, 0, 0x2060a0);
    XStoreName(d, cover, "cover");
    XChangeProperty(d, cover, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>("cover"), 5);
    long pid = static_cast<long>(getpid());
    XChangeProperty(d, cover, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(&pid), 1);
    // A window that takes the keyboard focus, placed where it asks to be.
    XWMHints input{};
    input.flags = InputHint;
    input.input = True;
    XSetWMHints(d, cover, &input);
    XSizeHints position{};
    position.flags = USPosition | USSize;
    position.x = x;
    position.y = y;
    position.width = static_cast<int>(width);
    position.height = static_cast<int>(height);
    XSetWMNormalHints(d, cover, &position);
    XSelectInput(d, cover, StructureNotifyMask);
    XMapWindow(d, cover);
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == MapNotify && event.xmap.window == cover) {
            std::printf("0x%lx\n", cover);
            std::fflush(stdout);
        }
    }
}

int ownClipboard(int argc, char **argv, const char *text)
{
    QGuiApplication app(argc, argv);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text));
    QTimer::singleShot(0, [clipboard] {
        std::printf(clipboard->ownsClipboard() ? "ready\n" : "failed\n");
        std::fflush(stdout);
    });
    return app.exec();
}

int screenshot(int argc, char **argv, const char *file)
{
    QGuiApplication app(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(file)))
        return 1;
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: xtool list | maplog | close <id> | clipboard <text> | shot <file> "
                         "| colours x y w h | panel <left> <top> | cover x y w h\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const std::string_view command = argv[1];
    if (command == "list")
        return listWindows();
    if (command == "maplog")
        return logMaps();
    if (argc < 3)
        return usage();
    if (command == "colours" && argc == 6)
        return countColours(argv + 2);
    if (command == "close")
        return closeWindow(argv[2]);
    if (command == "panel" && argc == 4)
        return showPanel(argv[2], argv[3]);
    if (command == "cover" && argc == 6)
        return showCover(argv + 2);
    // The Qt-based commands get only the program name: the rest is not Qt's to parse.
    int qtArgc = 1;
    if (command == "clipboard")
        return ownClipboard(qtArgc, argv, argv[2]);
    if (command == "shot")
        return screenshot(qtArgc, argv, argv[2]);
    return usage();
}
