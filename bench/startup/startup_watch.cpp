// Start-up benchmark: how long a program takes from exec until its first top-level window is
// mapped and painted, and its peak resident memory, on the X display in $DISPLAY.
//
//   startup-watch [--runs N] <candidate> <floor>
//
// Runs the two programs alternately (A B, B A, ...), each run a fresh process, and closes each
// window as a window manager would (WM_DELETE_WINDOW). "Painted" means most of a grid of
// sample points in the window no longer shows the black root background (start Xvfb with -br).
// Prints every run, then the medians and the candidate/floor ratio.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

struct Run {
    double mappedMs = 0;
    double paintedMs = 0;
    long peakRssKb = 0;
};

bool painted(Display *display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    // Seven one-pixel rows, not the whole window: the watcher must not slow the X server down.
    int lit = 0, samples = 0;
    for (int row = 1; row < 8; ++row) {
        XImage *image = XGetImage(display, window, 0, attributes.height * row / 8,
                                  static_cast<unsigned>(attributes.width), 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        for (int column = 1; column < 8; ++column, ++samples)
            if ((XGetPixel(image, attributes.width * column / 8, 0) & 0xFFFFFFUL) != 0)
                ++lit;
        XDestroyImage(image);
    }
    return lit * 2 > samples;
}

void requestClose(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::optional<Run> measure(Display *display, const char *program)
{
    // Drop whatever an earlier run left in the queue.
    XSync(display, True);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;

    Run run;
    Window window = 0;
    const double deadline = start + 30;
    while (now() < deadline) {
        while (!window && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                window = event.xmap.window;
                run.mappedMs = (now() - start) * 1000;
            }
        }
        if (window && painted(display, window)) {
            run.paintedMs = (now() - start) * 1000;
            break;
        }
        if (!window) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 50);
        } else {
            usleep(500);
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before painting a window\n", program);
            return std::nullopt;
        }
    }
    if (window)
        requestClose(display, window);
    // Give the program time to close as asked; then make sure it is gone.
    int status = 0;
    rusage usage{};
    for (int waited = 0; waited < 500; ++waited) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            run.peakRssKb = usage.ru_maxrss;
            return run.paintedMs > 0 ? std::optional<Run>(run) : std::nullopt;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    std::fprintf(stderr, "%s did not close on WM_DELETE_WINDOW\n", program);
    run.peakRssKb = usage.ru_maxrss;
    return run.paintedMs > 0 ? std::optional<Run>(run) : std::nullopt;
}

template <typename Field>
double median(const std::vector<Run> &runs, Field field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(static_cast<double>(run.*field));
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 20;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: startup-watch [--runs N] <candidate> <floor>\n");
        return 2;
    }
    const char *programs[2] = {argv[first], argv[first + 1]};

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-watch: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One unrecorded run each fills the page cache and the font caches.
    for (const char *program : programs)
        if (!measure(display, program)) {
            std::fprintf(stderr, "startup-watch: %s gives no window\n", program);
            return 1;
        }

    std::vector<Run> results[2];
    std::printf("run  program    mapped ms  painted ms  peak RSS KiB\n");
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const int which = (i % 2 == 0) ? k : 1 - k;
            std::optional<Run> run = measure(display, programs[which]);
            if (!run)
                return 1;
            results[which].push_back(*run);
            std::printf("%3d  %-9s  %9.1f  %10.1f  %12ld\n", i + 1,
                        which == 0 ? "candidate" : "floor", run->mappedMs, run->paintedMs,
                        run->peakRssKb);
        }
    }
    std::fflush(stdout);

    const double paintA = median(results[0], &Run::paintedMs);
    const double paintB = median(results[1], &Run::paintedMs);
    const double rssA = median(results[0], &Run::peakRssKb);
    const double rssB = median(results[1], &Run::peakRssKb);
    std::printf("\nmedians over %d runs each\n", runs);
    std::printf("  candidate: mapped %.1f ms, painted %.1f ms, peak RSS %.0f KiB  (%s)\n",
                median(results[0], &Run::mappedMs), paintA, rssA, programs[0]);
    std::printf("  floor:     mapped %.1f ms, painted %.1f ms, peak RSS %.0f KiB  (%s)\n",
                median(results[1], &Run::mappedMs), paintB, rssB, programs[1]);
    std::printf("  start-up ratio candidate/floor: %.2f\n", paintA / paintB);
    std::printf("  peak RSS above the floor: %.1f MiB\n", (rssA - rssB) / 1024.0);
    XCloseDisplay(display);
    return 0;
}
