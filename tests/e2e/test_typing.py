"""The digit filter as typed on a real keyboard, and what reaches the fields by pasting."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (AMOUNT, CALCULATE, DOSE_REFUSAL, DRIPS, MASS, RATE, VOLUME,  # noqa: E402
                     check, check_equal, wait_for)

options = harness.parse_options()



def only_digits_get_through(session):
    program, calculator = session.start_calculator()
    check(not calculator.hint_showing(), "the digit hint shows at start")
    calculator.type_into(VOLUME, "1")
    wait_for("1 in the volume field", lambda: calculator.texts()[VOLUME] == "1", 5)
    session.type(",")
    wait_for("the digit hint after a comma", calculator.hint_showing, 5, interval=0.02)
    session.type("5")
    wait_for("15 in the volume field", lambda: calculator.texts()[VOLUME] == "15", 5)

    # Minus, letters, space, point, Enter and Escape: none reaches the field, nothing is pressed.
    calculator.type_into(RATE, "a-3 .")
    session.key("Return", "Escape")
    session.type("007")
    wait_for("3007 in the rate field", lambda: calculator.texts()[RATE] == "3007", 5)
    check(program.no_message_box(), "Enter in a field opened a message box")
    check_equal(calculator.result(), "0", "result after Enter in a field")

    # Backspace deletes as usual.
    session.key("BackSpace", "BackSpace")
    wait_for("30 in the rate field", lambda: calculator.texts()[RATE] == "30", 5)
    check_equal(calculator.texts(), {AMOUNT: "", VOLUME: "15", RATE: "30", MASS: "", DRIPS: ""},
                "fields after typing")


def paste_bypasses_the_filter_but_not_the_check(session):
    program, calculator = session.start_calculator()
    owner = session.spawn([options.xtool, "clipboard", "abc"], env=dict(os.environ),
                          log="clipboard.log")
    clipboard_log = os.path.join(session.root, "clipboard.log")
    wait_for("the clipboard owner", lambda: "ready" in open(clipboard_log).read(), 10)

    calculator.type_into(AMOUNT, "")
    session.key("ctrl+v")
    # A digit typed after Ctrl+V arrives after it: when the digit is there, Ctrl+V has had its go.
    session.type("7")
    wait_for("7 in the amount field", lambda: calculator.texts()[AMOUNT] != "", 5)
    check_equal(calculator.texts()[AMOUNT], "7", "amount field after Ctrl+V and 7")

    session.key("shift+Insert")
    wait_for("the pasted text", lambda: calculator.texts()[AMOUNT] == "7abc", 5)

    calculator.type_into(VOLUME, "50")
    calculator.type_into(RATE, "5")
    calculator.type_into(MASS, "70")
    wait_for("70 in the mass field", lambda: calculator.texts()[MASS] == "70", 5)
    before = calculator.state()
    calculator.press(CALCULATE)
    box = program.message_box()
    box.check(DOSE_REFUSAL)
    box.dismiss()
    wait_for("the refusal to close", program.no_message_box, 5)
    check_equal(calculator.state(), before, "window after refusing a pasted text")
    session.stop_process(owner)


sys.exit(harness.run_cases("typing", [only_digits_get_through,
                                      paste_bypasses_the_filter_but_not_the_check], options))
