"""The program on the desktop: Qt's command-line options change nothing, no display gives one
line and status 1, the window class is the desktop entry's, and a screen reader meets named
buttons and no line shapes."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (AMOUNT, CLOSE, HELP, TITLE, check, check_equal, wait_for)  # noqa: E402

options = harness.parse_options(
    lambda parser: parser.add_argument("--desktop-entry", required=True))

NO_DISPLAY = ("Гелитора не может открыть окно: нет доступного дисплея "
              "(проверьте DISPLAY или WAYLAND_DISPLAY).")


def calculator_x_window(session, pid):
    found = [w for w in session.viewable_windows() if w[1] == pid and w[6] == TITLE]
    check(found, f"no calculator window of process {pid} on the X display")
    return found[-1]


def desktop_entry_field(name):
    with open(options.desktop_entry, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(name + "="):
                return line.rstrip("\n").split("=", 1)[1]
    return None


def qt_options_change_nothing(session):
    # Each would change the window: mirror it, restyle it, rename it, or keep it off the display.
    program = session.start_program("ru_RU.UTF-8", ["-reverse", "-style", "fusion", "-title", "x",
                                                    "-platform", "offscreen"])
    calculator = program.calculator()
    window = wait_for("the calculator on the X display",
                      lambda: calculator_x_window(session, program.pid), 5)
    x, y = window[2], window[3]
    fx, fy, fw, fh = harness.extents(calculator.field(AMOUNT))
    # Text1 sits 240 twips (16 px) from the left edge, not mirrored to the right.
    check_equal((fx - x, fy - y, fw, fh), (16, 24, 65, 33), "the amount field within the window")


def no_display_gives_one_line_and_status_1(session):
    base = {key: value for key, value in session.program_env("ru_RU.UTF-8").items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for label, extra in (("no DISPLAY", {}), ("a dead DISPLAY", {"DISPLAY": ":99999"})):
        done = subprocess.run([options.program], env={**base, **extra}, capture_output=True,
                              timeout=30, stdin=subprocess.DEVNULL)
        check_equal(done.returncode, 1, f"exit status with {label}")
        check_equal(done.stderr.decode("utf-8", "replace"), NO_DISPLAY + "\n",
                    f"what is said with {label}")
        check_equal(done.stdout, b"", f"standard output with {label}")
    check(not os.path.exists(session.lock_path()), "a start without a display took the lock")


def window_class_is_the_desktop_entrys(session):
    program = session.start_program("ru_RU.UTF-8")
    program.calculator()
    window_id = calculator_x_window(session, program.pid)[0]
    output = subprocess.run(["xprop", "-id", window_id, "WM_CLASS"], check=True, timeout=10,
                            capture_output=True, text=True).stdout
    # WM_CLASS(STRING) = "instance", "class"
    check('=' in output, f"no WM_CLASS: {output!r}")
    names = [part.strip().strip('"') for part in output.split("=", 1)[1].split(",")]
    check_equal(len(names), 2, "WM_CLASS parts")
    print(f"     WM_CLASS: {names}")
    check_equal(desktop_entry_field("StartupWMClass"), names[1],
                "the desktop entry's StartupWMClass against the window class")


def screen_reader_meets_named_buttons_and_no_lines(session):
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    for name in (CLOSE, HELP):
        button = calculator.button(name)
        check_equal(button.getRoleName(), "push button", f"role of {name!r}")
    roles = {harness.pyatspi.ROLE_LABEL, harness.pyatspi.ROLE_TEXT,
             harness.pyatspi.ROLE_PUSH_BUTTON}
    children = [calculator.window.getChildAtIndex(i) for i in range(calculator.window.childCount)]
    strangers = [(child.getRoleName(), child.name) for child in children
                 if child.getRole() not in roles]
    check_equal(strangers, [], "objects besides the controls in the calculator window")
    nameless = [child.getRoleName() for child in children if not child.name]
    check_equal(nameless, [], "nameless objects in the calculator window")
    # Five fields, five buttons, eight labels and the digit hint.
    check_equal(len(children), 19, "objects in the calculator window")


sys.exit(harness.run_cases("desktop", [qt_options_change_nothing,
                                       no_display_gives_one_line_and_status_1,
                                       window_class_is_the_desktop_entrys,
                                       screen_reader_meets_named_buttons_and_no_lines], options))
