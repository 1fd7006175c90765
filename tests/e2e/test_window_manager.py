"""Under a real window manager (openbox), with an accessibility client reading the program as
it starts, as a screen reader does: every start gets the keyboard focus in the first field, the
windows stay off the taskbar, and the About window covers the calculator, one copy only."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (ABOUT_OK, ABOUT_TITLE, AMOUNT, HELP, TITLE, check,  # noqa: E402
                     check_equal, wait_for)

STARTS = 30


def options_with_starts(parser):
    parser.add_argument("--starts", type=int, default=STARTS)


options = harness.parse_options(options_with_starts)


def net_wm_state(window_id):
    return harness.subprocess.run(["xprop", "-id", window_id, "_NET_WM_STATE"], check=True,
                                  timeout=10, capture_output=True, text=True).stdout


def only_window_titled(session, pid, title):
    found = [w for w in session.client_windows(pid)
             if w[5] == title or w[5].startswith(title + " — ")]
    return found[0] if len(found) == 1 else None


def every_start_has_focus_in_the_first_field(session):
    focused = 0
    times = []
    failures = []
    for start in range(options.starts):
        session.new_runtime_dir()
        began = time.monotonic()
        program = session.start_program("ru_RU.UTF-8")
        try:
            calculator = program.calculator()
            field = calculator.field(AMOUNT)
            wait_for("focus in the first field",
                     lambda: field.getState().contains(harness.pyatspi.STATE_FOCUSED), 15)
            # The keyboard itself, not only the accessibility state: a typed digit lands there.
            session.type("7")
            wait_for("7 typed into the first field",
                     lambda: harness.text_of(calculator.field(AMOUNT)) == "7", 10)
            times.append(time.monotonic() - began)
            focused += 1
        except harness.Failure as error:
            failures.append(f"start {start + 1}: {error}")
        finally:
            session.stop_process(program.popen)
    if times:
        print(f"     focus in the first field: {focused} of {options.starts} starts; "
              f"start to focus {min(times):.2f} to {max(times):.2f} s, "
              f"mean {sum(times) / len(times):.2f} s")
    check(not failures, f"{len(failures)} of {options.starts} starts without the keyboard "
                        f"focus in the first field: " + "; ".join(failures[:3]))


def windows_stay_off_the_taskbar_and_about_covers_the_calculator(session):
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    window = wait_for("the calculator's X window",
                      lambda: only_window_titled(session, program.pid, TITLE), 10)
    check("_NET_WM_STATE_SKIP_TASKBAR" in net_wm_state(window[0]),
          f"the calculator asks for a taskbar button: {net_wm_state(window[0]).strip()}")

    for _ in range(2):  # a second "?" brings the same window to the front
        calculator.press(HELP)
        program.window(ABOUT_TITLE, with_button=ABOUT_OK)
        about = wait_for("the About window's X window",
                         lambda: only_window_titled(session, program.pid, ABOUT_TITLE), 10)
    check_equal(len([w for w in session.client_windows(program.pid)
                     if w[5].startswith(ABOUT_TITLE)]), 1, "About windows on the screen")
    check("_NET_WM_STATE_SKIP_TASKBAR" in net_wm_state(about[0]),
          f"the About window asks for a taskbar button: {net_wm_state(about[0]).strip()}")
    ax, ay, aw, ah = about[1:5]
    cx, cy, cw, ch = window[1:5]
    check(ax <= cx and ay <= cy and ax + aw >= cx + cw and ay + ah >= cy + ch,
          f"the About window {about[1:5]} does not cover the calculator {window[1:5]}")
    x, y, w, h = window[1:5]
    grey = [count for count, colour in session.colours(x, y, w, h) if colour == "e0e0e0"]
    check(not grey, f"{grey} grey calculator pixels still visible under the About window")

    ok = harness.find(program.window(ABOUT_TITLE, with_button=ABOUT_OK), ABOUT_OK,
                      harness.pyatspi.ROLE_PUSH_BUTTON)
    session.click(ok)
    wait_for("the About window to close",
             lambda: only_window_titled(session, program.pid, ABOUT_TITLE) is None, 10)
    # Back in the calculator, the keyboard still reaches it.
    field = calculator.field(AMOUNT)
    session.click(field)
    session.type("5")
    wait_for("5 typed after the About window closed",
             lambda: harness.text_of(calculator.field(AMOUNT)) == "5", 10)


def keyboard_focus_comes_back_after_the_about_window(session):
    # Keyboard only: Tab to "?", Space opens About, Tab to "Ок", Space closes it. The focus must
    # be back on "?" in the calculator, so that Shift+Tab and digits reach the fields.
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    field = calculator.field(AMOUNT)
    wait_for("focus in the first field",
             lambda: field.getState().contains(harness.pyatspi.STATE_FOCUSED), 15)
    help_button = calculator.button(HELP)
    for _ in range(6):  # Text2, Text3, Text4, Command1, Command2, Command4
        session.key("Tab")
    wait_for("focus on the help button",
             lambda: help_button.getState().contains(harness.pyatspi.STATE_FOCUSED), 10)
    session.key("space")
    wait_for("the About window",
             lambda: only_window_titled(session, program.pid, ABOUT_TITLE), 10)
    session.key("Tab")
    session.key("space")
    wait_for("the About window to close",
             lambda: only_window_titled(session, program.pid, ABOUT_TITLE) is None, 10)
    wait_for("the focus back on the help button",
             lambda: calculator.button(HELP).getState().contains(harness.pyatspi.STATE_FOCUSED),
             10)
    for _ in range(6):
        session.key("shift+Tab")
    session.type("7")
    wait_for("7 typed into the first field after the About window",
             lambda: harness.text_of(calculator.field(AMOUNT)) == "7", 10)


sys.exit(harness.run_cases("window-manager",
                           [windows_stay_off_the_taskbar_and_about_covers_the_calculator,
                            keyboard_focus_comes_back_after_the_about_window,
                            every_start_has_focus_in_the_first_field],
                           options, desktop={"window_manager": True}))
