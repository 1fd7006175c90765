"""The Windows program under Wine, as the tests drive it.

A private Wine prefix (made by make_prefix.py), an X server of the session's own (Xvfb, display
chosen with -displayfd), a wine server kept running for the session and stopped at its end,
xdotool for the keyboard and the mouse, and the probe (a small Windows program in the same
prefix, one process answering the whole session) to read the controls back with WM_GETTEXT.
"""

import os
import re
import select
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
START_SECONDS = 20  # a start slower than this is Wine hanging, not the program


class WineHung(Exception):
    """Wine stopped answering: the only failure a test may retry."""


class Failure(AssertionError):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wine_environment(prefix, display=None, lang="ru_RU.UTF-8"):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=prefix,
        # win32 for the released (32-bit) program: 32-bit Wine, as on a 32-bit Windows.
        WINEARCH=os.environ.get("GELITORA_WINE_ARCH", "win64"),
        WINEDEBUG="-all",
        # No Mono or Gecko installers, and no menu entries written into the Linux desktop.
        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=",
        LANG=lang,
        LC_ALL=lang,
    )
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    return env


class Session:
    def __init__(self, prefix, exe, probe, lang="ru_RU.UTF-8"):
        self.prefix, self.exe, self.probe, self.lang = prefix, exe, probe, lang
        self.xvfb = None
        self.display = None
        self.programs = []
        self.centres = {}
        self.titles = {}

    # -- set-up and tear-down ---------------------------------------------------------------
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as chosen:
            self.display = ":" + chosen.readline().strip()
        self.env = wine_environment(self.prefix, self.display, self.lang)
        # One wine server for the whole session: warm starts do not hang the way cold ones can.
        if subprocess.run(["wineserver", "-p"], env=self.env).returncode != 0:
            self.xvfb.terminate()
            self.xvfb.wait()
            raise Failure("the wine server did not start")
        # The first Wine process of a session starts Wine's own services and desktop, which
        # live on and would hold any pipe they inherit: start them with nothing to hold.
        try:
            subprocess.run(["wine", self.probe, "box"], env=self.env, timeout=START_SECONDS,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired as error:
            self.__exit__()
            raise WineHung("Wine did not start") from error
        # The probe that reads the windows back, running for the whole session.
        self.server = subprocess.Popen(["wine", self.probe, "serve"], env=self.env,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL)
        self.answers = b""
        return self

    def __exit__(self, *_):
        if getattr(self, "server", None):
            self.server.stdin.close()
            try:
                self.server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
            self.server.stdout.close()
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=30)
        self.xvfb.terminate()
        self.xvfb.wait()

    # -- the program ------------------------------------------------------------------------
    def start(self, wait_for="Form1"):
        program = subprocess.Popen(["wine", self.exe], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(program)
        if wait_for:
            self.wait_until(lambda: self.texts(wait_for) is not None,
                            f"{wait_for} to appear", START_SECONDS, hang=True)
        return program

    def wait_until(self, condition, what, seconds=30, hang=False):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.1)
        if hang:
            raise WineHung(f"waited {seconds} s for {what}")
        raise Failure(f"waited {seconds} s for {what}")

    # -- reading back -----------------------------------------------------------------------
    def run_probe(self, *args):
        """Asks the session's probe: its exit status and what it printed."""
        self.server.stdin.write(("\t".join(args) + "\n").encode("utf-8"))
        self.server.stdin.flush()
        deadline = time.monotonic() + 20
        out = self.server.stdout.fileno()
        while b"\x04" not in self.answers or not self.answers.split(b"\x04", 1)[1].count(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([out], [], [], left)[0]:
                raise WineHung(f"probe {' '.join(args)} did not answer")
            chunk = os.read(out, 65536)
            if not chunk:
                raise WineHung(f"the probe ended at {' '.join(args)}")
            self.answers += chunk
        answer, rest = self.answers.split(b"\x04", 1)
        status, self.answers = rest.split(b"\n", 1)
        return int(status), answer.decode("utf-8", "replace").replace("\r\n", "\n")

    def run_console(self, program, lang, seconds=120):
        """A console program of the session under another locale: its exit status and output."""
        env = dict(self.env, LANG=lang, LC_ALL=lang)
        # Output goes to a file: a pipe could be held open by Wine's own services.
        with tempfile.TemporaryFile() as output:
            try:
                done = subprocess.run(["wine", program], env=env, timeout=seconds,
                                      stdin=subprocess.DEVNULL, stdout=output,
                                      stderr=subprocess.DEVNULL)
            except subprocess.TimeoutExpired as error:
                raise WineHung(f"{program} did not answer") from error
            output.seek(0)
            return done.returncode, output.read().decode("utf-8", "replace")

    def run_wine(self, *args):
        """A Wine command of the session (reg, for one), its output discarded."""
        try:
            subprocess.run(["wine", *args], env=self.env, timeout=START_SECONDS, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired as error:
            raise WineHung(f"wine {' '.join(args)} did not answer") from error

    def _table(self, *args):
        status, out = self.run_probe(*args)
        if status == 2:
            return None
        check(status == 0, f"probe {' '.join(args)} failed: {out}")
        return dict(line.split("\t", 1) for line in out.splitlines() if "\t" in line)

    def texts(self, form="Form1"):
        return self._table("texts", form)

    def x_icon(self, title):
        """The icon sizes Wine gives the X window of that title (the system's icon of the
        window), e.g. ["64 x 64"]; Wine does not hand window icons to other processes."""
        found = subprocess.run(["xdotool", "search", "--classname", os.path.basename(self.exe).lower()],
                               env=self.env, capture_output=True, text=True).stdout.split()
        for window in found:
            props = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME", "_NET_WM_ICON"],
                                   env=self.env, capture_output=True, text=True).stdout
            if f'_NET_WM_NAME(UTF8_STRING) = "{title}"' in props:
                return re.findall(r"Icon \((\d+ x \d+)\)", props)
        return None

    def box(self):
        return self._table("box")

    def hint(self):
        """The digit hint on screen, {"hint": text, "under": field}, or None."""
        return self._table("hint")

    def start_probe(self, *args):
        """A probe that keeps running (a window of its own), stopped with the session."""
        program = subprocess.Popen(["wine", self.probe, *args], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(program)
        return program

    def end_programs(self):
        """Ends every program of the session, the calculator by its own close, so that the
        next case starts from nothing."""
        if any(program.poll() is None for program in self.programs):
            for form in ("Form2", "Form1"):
                self.run_probe("close", form)
        for program in self.programs:
            try:
                program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
        self.programs.clear()
        self.centres.clear()

    def screen(self):
        """The whole screen as (width, height, RGB bytes)."""
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True, timeout=20).stdout
        fields = shot.split(maxsplit=4)
        check(fields[0] == b"P6" and fields[3] == b"255", "a screenshot in an unexpected form")
        return int(fields[1]), int(fields[2]), fields[4]

    # -- acting -----------------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=20)

    def centre(self, control, form):
        # The windows open at the same place each time: a control is looked up once per form.
        key = (form, control)
        if key not in self.centres:
            status, out = self.run_probe("centre", form, control)
            check(status == 0, f"{form}.{control} is not on screen")
            self.centres[key] = out.split()
        return self.centres[key]

    def click(self, control, form="Form1"):
        point = self.centre(control, form)
        # Wine raises a window in its own stacking at once and on the X server when that
        # program next flushes: the probe may already see the form in front while the X server
        # would still give the click to the window that covered it.
        self.wait_until(lambda: self.on_top_on_screen(form, point), f"{form} on top on the screen")
        self.xdotool("mousemove", *point, "click", "1")
        time.sleep(0.1)

    def on_top_on_screen(self, form, point):
        """Whether the X server's topmost window at `point` is the form's own."""
        if form not in self.titles:
            self.titles[form] = self.texts(form)["title"]
        out = subprocess.run(["xdotool", "mousemove", *point, "getmouselocation", "--shell"],
                             env=self.env, capture_output=True, text=True, timeout=20).stdout
        window = dict(line.split("=", 1) for line in out.split() if "=" in line).get("WINDOW")
        if not window:
            return False
        name = subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                              capture_output=True, text=True, timeout=20).stdout.strip()
        return name == self.titles[form]

    def type_into(self, field, text):
        typing = ["type", "--delay", "30", "--", text] if text else []
        self.xdotool("mousemove", *self.centre(field, "Form1"), "click", "1",
                     "key", "End", *typing)
        time.sleep(0.1)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)
        time.sleep(0.1)

    def fill(self, **fields):
        for field, text in fields.items():
            self.type_into(field, text)

    def wait_box(self, seconds=30):
        found = {}

        def opened():
            found.update(self.box() or {})
            return bool(found)

        self.wait_until(opened, "a message box", seconds)
        return found

    def press_ok(self):
        status, _ = self.run_probe("ok")
        check(status == 0, "no message box to press OK on")
        self.wait_until(lambda: self.box() is None, "the message box to close")


def run(cases, prefix, exe, probe, lang="ru_RU.UTF-8"):
    """Runs the cases one after another in one session, each from a clean start; a case that
    Wine hung is retried once in a new session."""
    failed = 0
    pending = list(cases)
    retried = set()
    while pending:
        try:
            with Session(prefix, exe, probe, lang) as session:
                while pending:
                    case = pending[0]
                    began = time.monotonic()
                    try:
                        case(session)
                        print(f"PASS {case.__name__} ({time.monotonic() - began:.1f} s)")
                    except Failure as failure:
                        print(f"FAIL {case.__name__}: {failure}")
                        failed += 1
                    pending.pop(0)
                    session.end_programs()
        except WineHung as hung:
            case = pending[0]
            if case.__name__ in retried:
                print(f"FAIL {case.__name__}: Wine hung again ({hung})")
                failed += 1
                pending.pop(0)
            else:
                print(f"RETRY {case.__name__}: Wine hung ({hung}); retrying once")
                retried.add(case.__name__)
    return 1 if failed else 0


def main(cases):
    """Command line: PREFIX EXE PROBE [LANG [CASE...]]; no case names: all of them."""
    prefix, exe, probe = sys.argv[1:4]
    lang = sys.argv[4] if len(sys.argv) > 4 else "ru_RU.UTF-8"
    chosen = sys.argv[5:]
    if chosen:
        cases = [c for c in cases if c.__name__ in chosen]
        if len(cases) != len(chosen):
            sys.exit(f"unknown case among {chosen}")
    sys.exit(run(cases, prefix, exe, probe, lang))
