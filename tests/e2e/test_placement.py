"""Placement on a high-DPI screen with a panel, under a window manager: both windows lie on
the screen's free area (less the panel); a calculator wider than that area starts at its left
edge; the About window covers the calculator; the accessibility bus gives every place in the
screen's own pixels, as a magnifier or a screen reader's mouse review needs them."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (ABOUT_OK, ABOUT_TITLE, AMOUNT, CALCULATOR_SIZE, DRIPS, HELP,  # noqa: E402
                     TITLE, check, check_equal, extents, wait_for)

PANEL = (64, 32)  # a panel on the left edge and one along the top

options = harness.parse_options()


def titled(session, pid, title):
    found = [w for w in session.client_windows(pid)
             if w[5] == title or w[5].startswith(title + " — ")]
    return found[0] if len(found) == 1 else None


def inside(frame, area):
    fx, fy, fw, fh = frame
    ax, ay, aw, ah = area
    return fx >= ax and fy >= ay and fx + fw <= ax + aw and fy + fh <= ay + ah


def place(session, scale):
    """Starts the calculator with QT_SCALE_FACTOR=scale (None: the screen's own factor), opens
    the About window over it and gives back both frames and the work area."""
    env = {"QT_SCALE_FACTOR": str(scale)} if scale else {}
    program = session.start_program("ru_RU.UTF-8", env=env)
    program.calculator()
    window = wait_for("the calculator's X window", lambda: titled(session, program.pid, TITLE), 10)
    area = session.workarea()
    check_equal(area[:2], PANEL, "work area's top left corner (the panel's strut)")
    calculator_frame = session.frame(window)
    factor = window[3] / CALCULATOR_SIZE[0]
    help_x, help_y = round(window[1] + 576 * factor), round(window[2] + 40 * factor)
    if help_x < area[0] + area[2]:
        # The "?" button, clicked where the screen shows it: (568, 32, 17, 17) at a factor of 1.
        harness.xdotool("mousemove", str(help_x), str(help_y), "click", "1")
    else:
        # Beyond the screen's edge: reached by the keyboard, from the first field.
        session.key(*["Tab"] * 6, "space")
    program.window(ABOUT_TITLE, with_button=ABOUT_OK)
    about = wait_for("the About window's X window",
                     lambda: titled(session, program.pid, ABOUT_TITLE), 10)
    about_frame = session.frame(about)
    return calculator_frame, about_frame, area


def covers(upper, lower):
    ux, uy, uw, uh = upper
    lx, ly, lw, lh = lower
    return ux <= lx and uy <= ly and ux + uw >= lx + lw and uy + uh >= ly + lh


def both_windows_lie_on_the_free_area_at_240_dpi(session):
    calculator, about, area = place(session, None)
    # 240 dpi is a factor of 2.5, taken down to a whole 2.
    check_equal(calculator[2:], tuple(2 * n for n in CALCULATOR_SIZE), "calculator size at 240 dpi")
    check(inside(calculator, area), f"calculator {calculator} outside the work area {area}")
    check(inside(about, area), f"About window {about} outside the work area {area}")
    middle = area[0] + area[2] // 2
    check(abs(calculator[0] + calculator[2] // 2 - middle) <= 1,
          f"calculator {calculator} not centred on the work area {area}")
    check(covers(about, calculator), f"About window {about} does not cover the calculator {calculator}")


def too_wide_a_calculator_starts_at_the_free_areas_left_edge(session):
    # QT_SCALE_FACTOR multiplies the screen's factor: 2 × 1.5 = 3, a calculator 1803 px wide.
    calculator, about, area = place(session, 1.5)
    check(calculator[2] > area[2], f"calculator {calculator} is not wider than the area {area}")
    # At the area's left edge, to within one scaled pixel (the window moves in whole ones),
    # never a pixel onto the panel.
    factor = calculator[2] / CALCULATOR_SIZE[0]
    for name, frame in (("calculator", calculator), ("About window", about)):
        check(area[0] <= frame[0] < area[0] + factor,
              f"{name}'s left edge {frame[0]} is not at the work area's {area[0]}")
        check(area[1] <= frame[1] and frame[1] + frame[3] <= area[1] + area[3],
              f"{name} {frame} not within the work area's height {area}")
    check(covers(about, calculator), f"About window {about} does not cover the calculator {calculator}")


def accessible_places_are_the_screens_pixels_at_240_dpi(session):
    program = session.start_program("ru_RU.UTF-8")
    calculator = program.calculator()
    window = wait_for("the calculator's X window", lambda: titled(session, program.pid, TITLE), 10)
    check_equal(window[3:5], tuple(2 * n for n in CALCULATOR_SIZE), "calculator size at 240 dpi")
    check_equal(calculator.extents(), tuple(window[1:5]), "the calculator's accessible extents")
    for name in (AMOUNT, DRIPS):
        field = calculator.field(name)
        x, y, w, h = extents(field)
        check(inside((x, y, w, h), window[1:5]), f"{name!r} at {(x, y, w, h)} outside the window")
        # What a screen reader's mouse review asks: the control under the pointer.
        found = calculator.window.queryComponent().getAccessibleAtPoint(
            x + w // 2, y + h // 2, harness.pyatspi.DESKTOP_COORDS)
        check(found is not None and found.name == name,
              f"at the middle of {name!r} the bus finds {found and found.name!r}")
    # Clicked where the bus says it is, a field takes the digits, and "?" opens the About window.
    calculator.type_into(AMOUNT, "7")
    wait_for("7 in the first field", lambda: calculator.texts()[AMOUNT] == "7", 10)
    calculator.press(HELP)
    about = program.window(ABOUT_TITLE, with_button=ABOUT_OK)
    about_window = wait_for("the About window's X window",
                            lambda: titled(session, program.pid, ABOUT_TITLE), 10)
    check_equal(extents(about), tuple(about_window[1:5]), "the About window's accessible extents")


sys.exit(harness.run_cases("placement", [both_windows_lie_on_the_free_area_at_240_dpi,
                                         accessible_places_are_the_screens_pixels_at_240_dpi,
                                         too_wide_a_calculator_starts_at_the_free_areas_left_edge],
                           options, desktop={"window_manager": True, "screen": "1280x1024x24",
                                             "dpi": 240, "panel": PANEL}))
