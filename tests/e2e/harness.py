"""The desktop the end-to-end tests run on, and the user who sits at it.

A Session owns a private Xvfb display, its own D-Bus session (from dbus-run-session, which
brings the accessibility bus with it), optionally a window manager (openbox), X resources and
a panel, a private runtime directory (where the program keeps its single-instance lock) and a
log of every window mapped on that display. Programs are driven with real X events (xdotool)
and read through AT-SPI, as a screen reader reads them. Whatever a session starts, it stops,
each process by its own id: on success, failure, timeout or SIGTERM.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import Atspi, GLib

TITLE = "Гелитора"
ABOUT_TITLE = "О программе"
CALCULATE = "Нажимаем  для расчёта мкг/кг/мин"
CLEAR = "Очистить"
CLOSE = "Закрыть"  # the "x" button, by its accessible name
HELP = "О программе"  # the "?" button
CONVERT_DRIP = "Нажимаем для перерасчёта кап/мин в мл/ч"
ABOUT_OK = "Ок"
AMOUNT = "Доза препарата в бутылке (мг)"
VOLUME = "Объём раствора в бутылке (мл)"
RATE = "Скорость инфузии (мл/час)"
MASS = "Масса больного (кг)"
DRIPS = "(кап/мин)"
FIELDS = (AMOUNT, VOLUME, RATE, MASS, DRIPS)
RESULT_DESCRIPTION = "Результат (мкг/кг мин)"
HINT = "Можно вводить только целые числа цифрами"
DOSE_REFUSAL = " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!"
DRIP_REFUSAL = "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!"
ALREADY_RUNNING = "Запуск программы уже произведён!!"
CALCULATOR_SIZE = (601, 193)

# A whole script must end well inside CTest's TIMEOUT, so that it can still clean up.
SCRIPT_DEADLINE = 240

# How long a started program may take to appear in the accessibility tree. On a loaded machine
# registration alone can take many seconds; a program that is not there by then is broken.
REGISTRATION_DEADLINE = 60.0

# A single AT-SPI call to a busy program may take long; the library's default (0.8 s) makes a
# loaded machine look like a missing window.
Atspi.set_timeout(20000, 60000)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


def pump_events():
    """Lets the AT-SPI library handle the signals it has received (applications coming and
    going, children added): without this its picture of the desktop may lag behind."""
    context = GLib.MainContext.default()
    for _ in range(1000):
        if not context.iteration(False):
            break


def wait_for(what, predicate, timeout=10.0, interval=0.05):
    """Polls predicate until it returns something true; AT-SPI objects may vanish meanwhile."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        pump_events()
        try:
            value = predicate()
            if value:
                return value
        except Failure:
            raise
        except Exception as error:  # a window closing under our feet: try again
            last_error = error
        if time.monotonic() > end:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(interval)


def _die_with_parent():
    # Should the script itself be killed, nothing it started may outlive it.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class _Deadline(BaseException):
    pass


def _on_deadline(signum, frame):
    raise _Deadline(f"signal {signum}: script deadline or termination")


# ---------------------------------------------------------------- accessibility tree

def walk(accessible, depth=0, max_depth=8):
    if accessible is None or depth > max_depth:
        return
    yield accessible
    try:
        count = accessible.childCount
    except Exception:
        return
    for index in range(count):
        try:
            child = accessible.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1, max_depth)


def find(root, name=None, role=None, showing=False):
    for node in walk(root):
        try:
            if name is not None and node.name != name:
                continue
            if role is not None and node.getRole() != role:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return node
        except Exception:
            continue
    return None


def find_all(root, role=None, showing=False):
    found = []
    for node in walk(root):
        try:
            if role is not None and node.getRole() != role:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            found.append(node)
        except Exception:
            continue
    return found


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def labels_of(window):
    return [node.name for node in find_all(window, role=pyatspi.ROLE_LABEL)]


# ---------------------------------------------------------------- X input

def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=10)


class Program:
    """One started copy of the calculator, seen as a process and as an AT-SPI application."""

    def __init__(self, session, popen, log_path):
        self.session = session
        self.popen = popen
        self.pid = popen.pid
        self.log_path = log_path

    def running(self):
        return self.popen.poll() is None

    def wait_exit(self, timeout=10.0):
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"process {self.pid} still runs after {timeout:g} s")

    def applications(self):
        """Every accessible application of this process: with a GTK platform theme, GTK's own
        accessibility bridge registers one more, with no windows, beside Qt's."""
        desktop = pyatspi.Registry.getDesktop(0)
        found = []
        for index in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == self.pid:
                    found.append(app)
            except Exception:
                continue
        return found

    def application(self):
        """The application that holds this process's windows (Qt's)."""
        apps = self.applications()
        for app in apps:
            try:
                if app.childCount > 0:
                    return app
            except Exception:
                continue
        return apps[0] if apps else None

    def windows(self):
        windows = []
        for app in self.applications():
            try:
                windows.extend(app.getChildAtIndex(i) for i in range(app.childCount))
            except Exception:
                continue
        return windows

    def window(self, title, with_button=None, timeout=REGISTRATION_DEADLINE):
        def look():
            status = self.popen.poll()
            if status is not None:
                raise Failure(f"process {self.pid} ended with status {status} before showing {title!r}")
            for window in self.windows():
                if window is None or window.name != title:
                    continue
                if not window.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if with_button and find(window, with_button, pyatspi.ROLE_PUSH_BUTTON) is None:
                    continue
                return window
            return None
        return wait_for(f"window {title!r} of process {self.pid}", look, timeout)

    def calculator(self, timeout=REGISTRATION_DEADLINE):
        return Calculator(self, self.window(TITLE, with_button=CLEAR, timeout=timeout))

    def message_box(self, timeout=REGISTRATION_DEADLINE):
        """A showing window of this process that is not the calculator: the message box."""
        def look():
            for window in self.windows():
                if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if find(window, CLEAR, pyatspi.ROLE_PUSH_BUTTON) is not None:
                    continue
                if window.name == ABOUT_TITLE:
                    continue
                buttons = find_all(window, role=pyatspi.ROLE_PUSH_BUTTON)
                if len(buttons) == 1:
                    return MessageBox(self.session, window, buttons[0])
            return None
        return wait_for(f"a message box of process {self.pid}", look, timeout)

    def no_message_box(self):
        for window in self.windows():
            try:
                if window.getState().contains(pyatspi.STATE_SHOWING) \
                        and find(window, CLEAR, pyatspi.ROLE_PUSH_BUTTON) is None \
                        and window.name != ABOUT_TITLE:
                    return False
            except Exception:
                continue
        return True


class MessageBox:
    def __init__(self, session, window, ok_button):
        self.session = session
        self.window = window
        self.ok_button = ok_button

    @property
    def title(self):
        return self.window.name

    def texts(self):
        return labels_of(self.window)

    def showing_images(self):
        return [node for node in find_all(self.window, role=pyatspi.ROLE_IMAGE, showing=True)
                if extents(node)[2] > 0]

    def check(self, text, title=TITLE):
        check_equal(self.title, title, "message box title")
        check(text in self.texts(),
              f"message box texts {self.texts()!r} do not hold {text!r}")

    def dismiss(self):
        self.session.click(self.ok_button)


class Calculator:
    def __init__(self, program, window):
        self.program = program
        self.session = program.session
        self.window = window

    def field(self, name):
        node = find(self.window, name, pyatspi.ROLE_TEXT)
        check(node is not None, f"no text field named {name!r}")
        return node

    def button(self, caption):
        node = find(self.window, caption, pyatspi.ROLE_PUSH_BUTTON)
        check(node is not None, f"no button {caption!r}")
        return node

    def result(self):
        for node in find_all(self.window, role=pyatspi.ROLE_LABEL):
            if node.description == RESULT_DESCRIPTION:
                return node.name
        raise Failure(f"no label described as {RESULT_DESCRIPTION!r}")

    def texts(self):
        return {name: text_of(self.field(name)) for name in FIELDS}

    def state(self):
        """What the user sees: the five fields and the result."""
        seen = self.texts()
        seen["result"] = self.result()
        return seen

    def type_into(self, name, keys):
        field = self.field(name)
        self.session.click(field)
        wait_for(f"focus in {name!r}",
                 lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 5)
        if keys:
            self.session.type(keys)

    def fill(self, amount, volume, rate, mass):
        for name, keys in zip((AMOUNT, VOLUME, RATE, MASS), (amount, volume, rate, mass)):
            self.type_into(name, keys)
            wait_for(f"{keys!r} in {name!r}", lambda n=name, k=keys: text_of(self.field(n)) == k, 5)

    def press(self, caption):
        self.session.click(self.button(caption))

    def wait_result(self, expected, timeout=5.0):
        wait_for(f"result {expected!r}", lambda: self.result() == expected, timeout)

    def extents(self):
        return extents(self.window)

    def hint_showing(self):
        app = self.program.application()
        return app is not None and find(app, HINT, showing=True) is not None


# ---------------------------------------------------------------- the desktop

class Session:
    """window_manager starts openbox; screen is Xvfb's WIDTHxHEIGHTxDEPTH; dpi sets Xft.dpi in
    the X resources, as a desktop's font settings do; panel=(left, top) maps a dock reserving
    that many pixels; env adds variables to every program started."""

    def __init__(self, options, name, window_manager=False, screen="1024x768x24", dpi=None,
                 panel=None, env=None):
        self.options = options
        self.name = name
        self.window_manager = window_manager
        self.screen = screen
        self.dpi = dpi
        self.panel = panel
        self.extra_env = dict(env or {})
        self.bus = None
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="gelitora-e2e-")
        os.chmod(self.root, 0o700)
        self.runtime_dir = None
        self.display = None
        self.xvfb = None
        self.maplog = None
        self.maplog_path = os.path.join(self.root, "maps.log")
        self.maps_before_case = 0

    # -- lifetime

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb = self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                "-nolisten", "tcp", "-br", "-noreset"],
                               pass_fds=(write_end,), log="xvfb.log")
        os.close(write_end)
        number = b""
        end = time.monotonic() + 15
        while not number.endswith(b"\n"):
            remaining = end - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure("Xvfb did not report its display number")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        # For xdotool and the helper, whatever platform the caller's environment names.
        os.environ["DISPLAY"] = self.display
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        if self.dpi is not None:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n", text=True,
                           check=True, timeout=10)
        self.start_bus()
        self.new_runtime_dir()
        self.maplog = self.spawn([self.options.xtool, "maplog"], log="maps.log")
        wait_for("the window log", lambda: "ready" in self.read_maplog(), 10)
        if self.window_manager:
            self.spawn(["openbox", "--sm-disable"], log="openbox.log")
            # The work area comes last in openbox's start-up: a panel mapped before it may be
            # missed.
            wait_for("openbox to manage the screen",
                     lambda: self.wm_running() and "=" in self.root_property("_NET_WORKAREA"),
                     REGISTRATION_DEADLINE, interval=0.1)
        if self.panel is not None:
            self.start_panel()

    def start_panel(self):
        for attempt in range(2):
            panel = self.spawn([self.options.xtool, "panel", *map(str, self.panel)],
                               log=f"panel-{attempt}.log")
            wait_for("the panel",
                     lambda: panel.poll() is None and "ready" in self._read(f"panel-{attempt}.log"),
                     REGISTRATION_DEADLINE / 2)
            if not self.window_manager:
                return
            try:
                wait_for("the work area less the panel",
                         lambda: self.workarea()[:2] == tuple(self.panel), 15, interval=0.1)
                return
            except Failure:
                if attempt == 1:
                    raise
                self.stop_process(panel)  # and map it once more

    def start_bus(self):
        """A D-Bus session of our own, by dbus-run-session, which ends it (and the accessibility
        bus it starts on demand) when its child, a cat reading our pipe, ends."""
        self.bus = subprocess.Popen(
            ["dbus-run-session", "--", "sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat'],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        ready, _, _ = select.select([self.bus.stdout], [], [], 15)
        address = self.bus.stdout.readline().decode().strip() if ready else ""
        if not address:
            raise Failure("dbus-run-session did not report a bus address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        for stale in ("AT_SPI_BUS_ADDRESS",):
            os.environ.pop(stale, None)

    def stop_bus(self):
        if self.bus is None:
            return
        self.bus.stdin.close()  # cat ends, and dbus-run-session ends the bus
        try:
            self.bus.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.bus.terminate()
            try:
                self.bus.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.bus.kill()
                self.bus.wait(timeout=5)
        self.bus.stdout.close()
        self.bus = None

    def _read(self, log):
        try:
            with open(os.path.join(self.root, log), encoding="utf-8", errors="replace") as text:
                return text.read()
        except FileNotFoundError:
            return ""

    def root_property(self, name):
        return subprocess.run(["xprop", "-root", name], check=True, timeout=10,
                              capture_output=True, text=True).stdout

    def wm_running(self):
        return "window id #" in self.root_property("_NET_SUPPORTING_WM_CHECK")

    def workarea(self):
        """The first desktop's work area: (x, y, width, height)."""
        text = self.root_property("_NET_WORKAREA")
        check("=" in text, f"no work area on the root window: {text.strip()!r}")
        values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
        return tuple(values[:4])

    def frame(self, window):
        """A client window's (x, y, w, h) with the frame a window manager put around it."""
        wid, x, y, w, h = window[:5]
        text = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], timeout=10,
                              capture_output=True, text=True).stdout
        left = right = top = bottom = 0
        if "=" in text:
            left, right, top, bottom = (int(v) for v in text.split("=", 1)[1].split(","))
        return (x - left, y - top, w + left + right, h + top + bottom)

    def client_windows(self, pid):
        """The mapped top-level windows of a process, whether or not a window manager has
        framed them: [(id, x, y, w, h, title)] with x and y on the screen."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               timeout=10, capture_output=True, text=True).stdout.split()
        windows = []
        for wid in found:
            info = subprocess.run(["xwininfo", "-id", wid], timeout=10, capture_output=True,
                                  text=True).stdout
            fields = {}
            for line in info.splitlines():
                key, _, value = line.strip().partition(":")
                fields[key] = value.strip()
            try:
                title = info.split('"', 1)[1].rsplit('"', 1)[0] if '"' in info else ""
                windows.append((wid, int(fields["Absolute upper-left X"]),
                                int(fields["Absolute upper-left Y"]), int(fields["Width"]),
                                int(fields["Height"]), title))
            except (KeyError, ValueError):
                continue
        return windows

    def window_ids(self, name):
        """A list of windows on the root window, as numbers: _NET_CLIENT_LIST_STACKING is
        bottom to top."""
        text = self.root_property(name)
        if "#" not in text:
            return []
        return [int(value, 16) for value in text.split("#", 1)[1].replace(",", " ").split()]

    def active_window(self):
        ids = self.window_ids("_NET_ACTIVE_WINDOW")
        return ids[0] if ids else 0

    def cover(self, x, y, w, h):
        """Maps another program's plain window at that place, as a user opens another program
        over the calculator: (process, window id)."""
        index = len(self.processes)
        log = f"cover-{index}.log"
        popen = self.spawn([self.options.xtool, "cover", str(x), str(y), str(w), str(h)], log=log)
        text = wait_for("the cover window to be mapped",
                        lambda: self._read(log).strip() if popen.poll() is None else None,
                        REGISTRATION_DEADLINE / 2)
        return popen, int(text.split()[0], 16)

    def alt_drag(self, x, y, dx, dy):
        """Alt+drag with the left button from (x, y) by (dx, dy): the window manager's move."""
        xdotool("mousemove", str(x), str(y))
        xdotool("keydown", "alt")
        try:
            xdotool("mousedown", "1")
            for step in range(1, 5):
                xdotool("mousemove", str(x + dx * step // 4), str(y + dy * step // 4))
            xdotool("mouseup", "1")
        finally:
            xdotool("keyup", "alt")

    def begin_case(self):
        """A fresh private runtime directory, so that no lock from an earlier case can be met,
        and a fresh start of the window log."""
        self.maps_before_case = len(self._all_maps())
        self.new_runtime_dir()

    def new_runtime_dir(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="run-", dir=self.root)
        os.chmod(self.runtime_dir, 0o700)
        return self.runtime_dir

    def spawn(self, command, env=None, log=None, pass_fds=()):
        out = open(os.path.join(self.root, log), "ab") if log else subprocess.DEVNULL
        try:
            popen = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                     stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                     preexec_fn=_die_with_parent)
        finally:
            if log:
                out.close()
        self.processes.append(popen)
        return popen

    def stop_process(self, popen):
        if popen.poll() is None:
            popen.terminate()
            try:
                popen.wait(timeout=3)
            except subprocess.TimeoutExpired:
                popen.kill()
                popen.wait(timeout=5)

    def stop(self):
        # The programs first, then the helpers, the X server last.
        for popen in reversed(self.processes):
            if popen is not self.xvfb:
                self.stop_process(popen)
        self.stop_bus()
        if self.xvfb is not None:
            self.stop_process(self.xvfb)
        shutil.rmtree(self.root, ignore_errors=True)

    # -- the program

    def program_env(self, lang):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("LC_", "QT_")) and key not in ("LANG", "LANGUAGE")}
        env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "LANG": lang,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        env.update(self.extra_env)
        return env

    def start_program(self, lang="en_US.UTF-8", arguments=(), env=None):
        index = len(self.processes)
        log = f"program-{index}.log"
        environment = self.program_env(lang)
        environment.update(env or {})
        popen = self.spawn([self.options.program, *arguments], env=environment, log=log)
        return Program(self, popen, os.path.join(self.root, log))

    def start_calculator(self, lang="ru_RU.UTF-8"):
        """Starts the program and waits for its calculator window: (program, calculator)."""
        program = self.start_program(lang)
        return program, program.calculator()

    def lock_path(self):
        return os.path.join(self.runtime_dir, "gelitora.lock")

    # -- the screen

    def read_maplog(self):
        with open(self.maplog_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def mapped_windows(self):
        """Every top-level window mapped since the case began: (id, pid, x, y, w, h, title)."""
        return self._all_maps()[self.maps_before_case:]

    def _all_maps(self):
        maps = []
        for line in self.read_maplog().splitlines():
            if line.startswith("map "):
                parts = line[4:].split(" ", 6)
                if len(parts) == 7:
                    wid, pid, x, y, w, h, title = parts
                    maps.append((wid, int(pid), int(x), int(y), int(w), int(h), title))
        return maps

    def viewable_windows(self):
        """Viewable top-level windows now, bottom to top: (id, pid, x, y, w, h, title)."""
        output = subprocess.run([self.options.xtool, "list"], check=True, timeout=10,
                                capture_output=True, text=True).stdout
        windows = []
        for line in output.splitlines():
            parts = line.split(" ", 6)
            if len(parts) >= 6:
                title = parts[6] if len(parts) == 7 else ""
                windows.append((parts[0], int(parts[1]), *map(int, parts[2:6]), title))
        return windows

    def colours(self, x, y, w, h):
        """The most frequent colours of a screen area, most frequent first: [(count, "rrggbb")]."""
        output = subprocess.run([self.options.xtool, "colours", str(x), str(y), str(w), str(h)],
                                check=True, timeout=10, capture_output=True, text=True).stdout
        return [(int(count), colour) for count, colour in
                (line.split() for line in output.splitlines())]

    def press_enter_in_window_of(self, pid):
        """Raise and focus the one window of a process, as a window manager would, and press
        Enter there. For message boxes that other windows may cover."""
        ids = [w[0] for w in self.viewable_windows() if w[1] == pid]
        check_equal(len(ids), 1, f"windows of process {pid} on the screen")
        xdotool("windowraise", ids[0], "windowfocus", ids[0], "sleep", "0.1", "key", "Return")

    def close_window(self, window_id):
        """What a window manager's close button does: a WM_DELETE_WINDOW request."""
        subprocess.run([self.options.xtool, "close", window_id], check=True, timeout=10)

    def screenshot(self, label):
        os.makedirs(self.options.artifacts, exist_ok=True)
        path = os.path.join(self.options.artifacts, f"{self.name}-{label}.png")
        try:
            subprocess.run([self.options.xtool, "shot", path], timeout=10, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return path
        except Exception as error:
            return f"(no screenshot: {error})"

    # -- the user

    def click(self, accessible):
        x, y, w, h = extents(accessible)
        check(w > 0 and h > 0, f"{accessible.name!r} has no area on screen")
        xdotool("mousemove", str(x + w // 2), str(y + h // 2))
        xdotool("click", "1")

    def type(self, keys):
        xdotool("type", "--delay", "40", keys)

    def key(self, *keys):
        xdotool("key", "--delay", "40", *keys)


# ---------------------------------------------------------------- running cases

def parse_options(extra=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--xtool", required=True)
    parser.add_argument("--artifacts", required=True)
    if extra:
        extra(parser)
    return parser.parse_args()


def run_cases(name, cases, options, desktop=None):
    """Runs each case with a fresh runtime directory on one session (desktop: the Session's
    keyword arguments); a failure saves a screenshot and the program's output, and the next
    case still runs. Exit status 1 if any case failed."""
    signal.signal(signal.SIGALRM, _on_deadline)
    signal.signal(signal.SIGTERM, _on_deadline)
    signal.alarm(SCRIPT_DEADLINE)
    failures = 0
    session = None
    try:
        for case in cases:
            if session is None:
                session = Session(options, name, **(desktop or {}))
                try:
                    session.start()
                except Failure as error:
                    print(f"FAIL {name}: the desktop did not start: {error}")
                    print(f"     screenshot: {session.screenshot('start')}")
                    raise
            session.begin_case()
            started = len(session.processes)
            label = case.__name__
            try:
                case(session)
                print(f"PASS {label}")
            except Exception as error:
                failures += 1
                print(f"FAIL {label}: {error}")
                if not isinstance(error, Failure):
                    traceback.print_exc()
                print(f"     screenshot: {session.screenshot(label)}")
                for popen in session.processes[started:]:
                    log = os.path.join(session.root, f"program-{session.processes.index(popen)}.log")
                    if os.path.exists(log):
                        with open(log, errors="replace") as text:
                            output = text.read().strip()
                        if output:
                            print(f"     output of process {popen.pid}:\n{output}")
            finally:
                # Nothing a case started may live on into the next one.
                for popen in session.processes[started:]:
                    session.stop_process(popen)
    except Failure:
        failures += 1  # the desktop did not start; said above
    except _Deadline as error:
        failures += 1
        print(f"FAIL {name}: {error}")
        if session is not None:
            print(f"     screenshot: {session.screenshot('deadline')}")
    finally:
        signal.alarm(0)
        if session is not None:
            session.stop()
    sys.stdout.flush()
    return 1 if failures else 0
