"""Keys that edit without typing, on a real keyboard: X11 gives Delete the text "\\x7f", and the
fields must still treat it as Delete. Enter on a focused button presses it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (AMOUNT, CLEAR, CONVERT_DRIP, DRIPS, MASS, RATE, VOLUME,  # noqa: E402
                     check, check_equal, wait_for)

options = harness.parse_options()



def expect(calculator, name, text):
    wait_for(f"{text!r} in {name!r}", lambda: calculator.texts()[name] == text, 5)


def delete_keys_delete(session):
    program, calculator = session.start_calculator()
    calculator.type_into(AMOUNT, "7000")
    expect(calculator, AMOUNT, "7000")
    steps = [
        (("Home", "Right", "Delete"), "700"),
        (("KP_Delete",), "70"),
        (("End", "Left", "BackSpace"), "0"),
        (("Home",), None),
    ]
    for keys, text in steps:
        session.key(*keys)
        if text is not None:
            expect(calculator, AMOUNT, text)
    session.type("12")
    expect(calculator, AMOUNT, "120")
    session.key("shift+End", "Delete")
    expect(calculator, AMOUNT, "12")
    check(not calculator.hint_showing(), "the digit hint showed for an editing key")
    check(program.no_message_box(), "an editing key opened a message box")


def cut_copy_paste_and_undo_keys(session):
    program, calculator = session.start_calculator()
    calculator.type_into(AMOUNT, "1234")
    expect(calculator, AMOUNT, "1234")
    session.key("Home", "shift+End", "shift+Delete")  # cut
    expect(calculator, AMOUNT, "")
    calculator.type_into(VOLUME, "")
    session.key("shift+Insert")  # paste
    expect(calculator, VOLUME, "1234")

    # Ctrl+letter types a control character, which the field drops: select all, cut and undo
    # leave the field as it was.
    session.key("ctrl+a", "ctrl+x", "ctrl+z")
    session.type("5")
    expect(calculator, VOLUME, "12345")
    session.key("Home", "shift+End", "ctrl+Insert")  # copy

    # Ctrl+V stays dropped; a digit typed after it shows that it has had its go.
    calculator.type_into(RATE, "")
    session.key("ctrl+v")
    session.type("9")
    expect(calculator, RATE, "9")
    session.key("shift+Insert")
    expect(calculator, RATE, "912345")
    check_equal(calculator.texts()[VOLUME], "12345", "volume after copying from it")
    check(not calculator.hint_showing(), "the digit hint showed for an editing key")


def hint_outlasts_the_digits_that_follow(session):
    program, calculator = session.start_calculator()
    calculator.type_into(VOLUME, "1,5")
    expect(calculator, VOLUME, "15")
    # Typed at 40 ms a key: the "5" came well after the comma, and the note is still there.
    check(calculator.hint_showing(), "the digit hint went with the digit after the comma")
    session.type("00")
    expect(calculator, VOLUME, "1500")
    check(calculator.hint_showing(), "the digit hint went with the digits after the comma")
    session.key("Tab")
    wait_for("the digit hint to go with the focus", lambda: not calculator.hint_showing(), 5)
    check_equal(calculator.texts()[VOLUME], "1500", "volume after leaving the field")


def enter_presses_the_focused_button(session):
    program, calculator = session.start_calculator()
    calculator.type_into(DRIPS, "20")
    expect(calculator, DRIPS, "20")
    calculator.type_into(MASS, "70")
    # Text4, then Command1, Command2, Command4 ("?") and Command5 by tab order.
    session.key("Tab", "Tab", "Tab", "Tab")
    convert = calculator.button(CONVERT_DRIP)
    wait_for("focus on the drip conversion button",
             lambda: convert.getState().contains(harness.pyatspi.STATE_FOCUSED), 5)
    session.key("KP_Enter")
    expect(calculator, RATE, "60")

    session.key("shift+Tab", "shift+Tab")
    clear = calculator.button(CLEAR)
    wait_for("focus on the clear button",
             lambda: clear.getState().contains(harness.pyatspi.STATE_FOCUSED), 5)
    session.key("Return")
    wait_for("the fields cleared", lambda: set(calculator.texts().values()) == {""}, 5)
    check(program.no_message_box(), "Enter on a button opened a message box")
    check(program.running(), "the program ended")


sys.exit(harness.run_cases("editing_keys", [delete_keys_delete, cut_copy_paste_and_undo_keys,
                                            hint_outlasts_the_digits_that_follow,
                                            enter_presses_the_focused_button], options))
