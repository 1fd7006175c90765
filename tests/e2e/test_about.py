"""The About window over the calculator, and closing the calculator under it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (ABOUT_OK, ABOUT_TITLE, CALCULATE, CALCULATOR_SIZE, HELP, TITLE,  # noqa: E402
                     check, check_equal, wait_for)

options = harness.parse_options()


def x_window(session, pid, title):
    # Qt adds " — <application name>" to the X title of windows named otherwise.
    found = [w for w in session.viewable_windows()
             if w[1] == pid and (w[6] == title or w[6].startswith(title + " — "))]
    return found[-1] if found else None


def covers(upper, lower):
    ux, uy, uw, uh = upper[2:6]
    lx, ly, lw, lh = lower[2:6]
    return ux <= lx and uy <= ly and ux + uw >= lx + lw and uy + uh >= ly + lh


def about_covers_calculator_and_gives_it_back(session):
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    calculator.fill("200", "50", "5", "70")
    calculator.press(CALCULATE)
    calculator.wait_result("4,76")
    before = calculator.state()
    calculator_window = x_window(session, program.pid, TITLE)
    check_equal(tuple(calculator_window[4:6]), CALCULATOR_SIZE, "calculator window size")

    calculator.press(HELP)
    about = program.window(ABOUT_TITLE, with_button=ABOUT_OK)
    about_window = wait_for("the About window on the screen",
                            lambda: x_window(session, program.pid, ABOUT_TITLE), 5)
    stacking = [w[0] for w in session.viewable_windows()]
    check(stacking.index(about_window[0]) > stacking.index(calculator_window[0]),
          "the About window is not above the calculator window")
    check(covers(about_window, calculator_window),
          f"the About window {about_window[2:6]} does not cover the calculator {calculator_window[2:6]}")
    # What the screen shows there: nothing of the calculator's grey face.
    x, y, w, h = calculator_window[2:6]
    grey = [count for count, colour in session.colours(x, y, w, h) if colour == "e0e0e0"]
    check(not grey, f"{grey} grey calculator pixels still visible under the About window")

    session.click(harness.find(about, ABOUT_OK, harness.pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the About window to close", lambda: x_window(session, program.pid, ABOUT_TITLE) is None, 5)
    check_equal(x_window(session, program.pid, TITLE)[0], calculator_window[0],
                "calculator window on the screen after Ок")
    check_equal(calculator.state(), before, "calculator after the About window")
    check(program.running(), "the program ended with the About window")


def closing_calculator_under_about_keeps_running_until_ok(session):
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    calculator_window = x_window(session, program.pid, TITLE)
    calculator.press(HELP)
    program.window(ABOUT_TITLE, with_button=ABOUT_OK)
    wait_for("the About window on the screen",
             lambda: x_window(session, program.pid, ABOUT_TITLE), 5)

    # The close button of a window manager sends WM_DELETE_WINDOW.
    session.close_window(calculator_window[0])
    wait_for("the calculator window to go",
             lambda: x_window(session, program.pid, TITLE) is None, 5)
    # The About window still answers, so the process has handled the close and lives on.
    ok = harness.find(program.window(ABOUT_TITLE, with_button=ABOUT_OK), ABOUT_OK,
                      harness.pyatspi.ROLE_PUSH_BUTTON)
    check(program.running(), "the process ended when the calculator window closed")
    check(x_window(session, program.pid, ABOUT_TITLE) is not None, "the About window went too")
    check(os.path.exists(session.lock_path()), "the lock went with the calculator window")

    session.click(ok)
    check_equal(program.wait_exit(), 0, "exit status after Ок closed the last window")
    check(not os.path.exists(session.lock_path()), "the lock stays behind after the last window")


sys.exit(harness.run_cases("about", [about_covers_calculator_and_gives_it_back,
                                     closing_calculator_under_about_keeps_running_until_ok],
                           options))
