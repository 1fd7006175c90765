// Start-up benchmark: how long programs take from exec until their first top-level window is
// mapped and painted, and their peak resident memory, on the X display in $DISPLAY.
//
//   startup-watch [--runs N] [--also-over LABEL] <label>=<command> <label>=<command>...
//
// The first program is the floor the others are compared with; a command is split at spaces
// (e.g. "wine /path/program.exe"). Each round runs every program once, a fresh process each,
// in an order that rotates from round to round, and closes each window as a window manager
// would (WM_DELETE_WINDOW). "Painted" means most of a grid of sample points in the window no
// longer shows the black root background (start Xvfb with -br). Prints a Markdown table of the
// medians, each program's painted time and CPU time (user and system, start to close, which a
// busy machine disturbs less than wall-clock time) over the floor's, and its peak memory above
// the floor's. --also-over adds the same ratios over another of the programs, a second floor.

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
#include <sstream>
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

double cpuMilliseconds(const rusage &usage)
{
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run {
    double mappedMs = 0;
    double paintedMs = 0;
    long peakRssKb = 0;
    double cpuMs = 0; // user and system time of the whole run, start to close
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

struct Program {
    std::string label;
    std::vector<std::string> words; // the command, split at spaces
};

std::optional<Run> measure(Display *display, const Program &command)
{
    const char *program = command.label.c_str();
    std::vector<char *> argv;
    for (const std::string &word : command.words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    // Drop whatever an earlier run left in the queue.
    XSync(display, True);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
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
            run.cpuMs = cpuMilliseconds(usage);
            return run.paintedMs > 0 ? std::optional<Run>(run) : std::nullopt;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    run.cpuMs = cpuMilliseconds(usage);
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
    std::string alsoOver;
    int first = 1;
    for (;;) {
        if (argc > first + 1 && std::strcmp(argv[first], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[first + 1]));
        else if (argc > first + 1 && std::strcmp(argv[first], "--also-over") == 0)
            alsoOver = argv[first + 1];
        else
            break;
        first += 2;
    }
    std::vector<Program> programs;
    for (int i = first; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (!equals || equals == argv[i])
            break;
        Program program{std::string(static_cast<const char *>(argv[i]), equals), {}};
        std::istringstream words(equals + 1);
        for (std::string word; words >> word;)
            program.words.push_back(word);
        if (program.words.empty())
            break;
        programs.push_back(program);
    }
    if (programs.size() < 2 || static_cast<int>(programs.size()) != argc - first) {
        std::fprintf(stderr, "usage: startup-watch [--runs N] [--also-over LABEL] "
                             "<label>=<command> <label>=<command>...\n");
        return 2;
    }
    const auto second = std::find_if(programs.begin(), programs.end(), [&](const Program &program) {
        return program.label == alsoOver;
    });
    if (!alsoOver.empty() && second == programs.end()) {
        std::fprintf(stderr, "startup-watch: no program is labelled %s\n", alsoOver.c_str());
        return 2;
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-watch: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One unrecorded run each fills the page cache and the font caches.
    for (const Program &program : programs)
        if (!measure(display, program)) {
            std::fprintf(stderr, "startup-watch: %s gives no window\n", program.label.c_str());
            return 1;
        }

    const size_t count = programs.size();
    std::vector<std::vector<Run>> results(count);
    for (int round = 0; round < runs; ++round) {
        // Each program goes first in turn, so that none always follows the same one.
        for (size_t k = 0; k < count; ++k) {
            const size_t which = (static_cast<size_t>(round) + k) % count;
            std::optional<Run> run = measure(display, programs[which]);
            if (!run)
                return 1;
            results[which].push_back(*run);
        }
    }
    XCloseDisplay(display);

    const double floorPainted = median(results[0], &Run::paintedMs);
    const double floorRss = median(results[0], &Run::peakRssKb);
    const double floorCpu = median(results[0], &Run::cpuMs);
    std::printf(
        "| Program | Mapped | Painted | Painted / %s | CPU | CPU / %s | Peak RSS | RSS - %s "
        "|\n",
        programs[0].label.c_str(), programs[0].label.c_str(), programs[0].label.c_str());
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < count; ++i) {
        const double painted = median(results[i], &Run::paintedMs);
        const double cpu = median(results[i], &Run::cpuMs);
        const double rss = median(results[i], &Run::peakRssKb);
        std::printf("| %s | %.1f ms | %.1f ms | %.3f | %.0f ms | %.3f | %.0f KiB | %+.2f MiB |\n",
                    programs[i].label.c_str(), median(results[i], &Run::mappedMs), painted,
                    painted / floorPainted, cpu, cpu / floorCpu, rss, (rss - floorRss) / 1024.0);
    }
    if (!alsoOver.empty()) {
        const auto &over = results[static_cast<size_t>(second - programs.begin())];
        const double overPainted = median(over, &Run::paintedMs);
        const double overCpu = median(over, &Run::cpuMs);
        std::printf("\n| Program | Painted / %s | CPU / %s |\n", alsoOver.c_str(),
                    alsoOver.c_str());
        std::printf("|---|---|---|\n");
        for (size_t i = 0; i < count; ++i)
            std::printf("| %s | %.3f | %.3f |\n", programs[i].label.c_str(),
                        median(results[i], &Run::paintedMs) / overPainted,
                        median(results[i], &Run::cpuMs) / overCpu);
    }
    std::printf("\nMedians of %d runs each, interleaved.\n", runs);
    return 0;
}
