"""Under a window manager (openbox), a second start brings the running copy to the front: the
calculator, hidden behind another program's window, comes on top with the keyboard focus in the
field that had it, once the user has dismissed the refusal."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (ABOUT_OK, ABOUT_TITLE, ALREADY_RUNNING, AMOUNT, HELP, TITLE,  # noqa: E402
                     VOLUME, check, check_equal, wait_for)

options = harness.parse_options()


def calculator_window(session, pid, title=TITLE):
    # Qt adds the program's name to a window's own title.
    found = [w for w in session.client_windows(pid)
             if w[5] == title or w[5].startswith(title + " — ")]
    return found[0] if len(found) == 1 else None


def above(session, upper, lower):
    """Whether window `upper` lies above window `lower` in the window manager's stacking."""
    stacking = session.window_ids("_NET_CLIENT_LIST_STACKING")
    return upper in stacking and lower in stacking and stacking.index(upper) > stacking.index(lower)


def second_start_brings_the_hidden_calculator_forward(session):
    program, calculator = session.start_calculator()
    calculator.type_into(AMOUNT, "200")
    calculator.type_into(VOLUME, "50")
    wait_for("50 in the volume field", lambda: calculator.texts()[VOLUME] == "50", 5)
    window = wait_for("the calculator's X window", lambda: calculator_window(session, program.pid))
    wid, x, y, w, h = int(window[0]), *window[1:5]  # xdotool gives ids in decimal

    # Another program opens over the calculator and takes the keyboard.
    _, cover = session.cover(x - 20, y - 20, w + 40, h + 40)
    wait_for("the other program's window over the calculator, with the focus",
             lambda: above(session, cover, wid) and session.active_window() == cover, 15)

    second = session.start_program("ru_RU.UTF-8")
    box = second.message_box()
    box.check(ALREADY_RUNNING)
    check(above(session, cover, wid),
          "the calculator came forward before the refusal was dismissed")
    box.dismiss()
    status = second.wait_exit()
    check(status != 0, f"the refused start ended with status {status}")

    wait_for("the calculator on top of the other program's window",
             lambda: above(session, wid, cover), 15)
    wait_for("the calculator to be the active window", lambda: session.active_window() == wid, 15)
    # The keyboard itself: the next digit lands in the field that had the focus.
    session.type("0")
    wait_for("0 typed into the volume field", lambda: calculator.texts()[VOLUME] == "500", 10)
    check_equal(calculator.texts()[AMOUNT], "200", "the amount field")
    check(program.running(), "the first copy ended")


def the_about_window_comes_forward_over_the_calculator(session):
    program, calculator = session.start_calculator()
    calculator.press(HELP)
    program.window(ABOUT_TITLE, with_button=ABOUT_OK)
    about = int(wait_for("the About window's X window",
                         lambda: calculator_window(session, program.pid, ABOUT_TITLE))[0])
    window = calculator_window(session, program.pid)
    wid, x, y, w, h = int(window[0]), *window[1:5]
    _, cover = session.cover(x - 20, y - 20, w + 40, h + 40)
    wait_for("the other program's window over both, with the focus",
             lambda: above(session, cover, about) and session.active_window() == cover, 15)

    second = session.start_program("ru_RU.UTF-8")
    second.message_box().dismiss()
    second.wait_exit()
    wait_for("the About window on top, over the calculator, with the focus",
             lambda: above(session, about, cover) and above(session, about, wid)
             and session.active_window() == about, 15)
    check(above(session, wid, cover), "the calculator stayed behind the other program's window")


sys.exit(harness.run_cases("second-start", [second_start_brings_the_hidden_calculator_forward,
                                            the_about_window_comes_forward_over_the_calculator],
                           options, desktop={"window_manager": True}))
