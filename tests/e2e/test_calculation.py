"""The main road, as a user walks it: typing the four numbers and reading the dose rate, the
drip conversion, the two refusals, and closing with "x"; in the locale given."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (AMOUNT, CALCULATE, HINT, CLOSE, CONVERT_DRIP, DOSE_REFUSAL, DRIP_REFUSAL,  # noqa: E402
                     DRIPS, MASS, RATE, VOLUME, check, check_equal, wait_for)


def add_options(parser):
    parser.add_argument("--lang", required=True)
    parser.add_argument("--expect", required=True, help="the result of 200, 50, 5, 70 as shown")


options = harness.parse_options(add_options)
separator = "," if "," in options.expect else "."



def dose_rate_then_close(session):
    program, calculator = session.start_calculator(options.lang)
    check_equal(calculator.result(), "0", "result at start")
    calculator.fill("200", "50", "5", "70")
    calculator.press(CALCULATE)
    calculator.wait_result(options.expect)
    check_equal(calculator.texts(), {AMOUNT: "200", VOLUME: "50", RATE: "5", MASS: "70", DRIPS: ""},
                "fields after the calculation")
    check(program.no_message_box(), "a message box appeared after a valid calculation")

    check(os.path.exists(session.lock_path()), "no single-instance lock while running")
    calculator.press(CLOSE)
    check_equal(program.wait_exit(), 0, "exit status after closing with 'x'")
    check(not os.path.exists(session.lock_path()), "the lock stays behind after a normal close")


def drip_conversion_feeds_the_calculation(session):
    program, calculator = session.start_calculator(options.lang)
    calculator.type_into(DRIPS, "317")
    wait_for("317 in the drip field", lambda: calculator.texts()[DRIPS] == "317", 5)
    calculator.press(CONVERT_DRIP)
    # 317 drops/min × 30.03 = 9519.51, rounded 9520, then whole tenths: 952 mL/h.
    wait_for("952 in the infusion-rate field", lambda: calculator.texts()[RATE] == "952", 5)
    check_equal(calculator.result(), "0", "result after the drip conversion alone")

    calculator.type_into(AMOUNT, "200")
    calculator.type_into(VOLUME, "50")
    calculator.type_into(MASS, "70")
    calculator.press(CALCULATE)
    # 200 / 50 × 952 × 1000 / 70 / 60 = 906.666…
    calculator.wait_result(f"906{separator}67")
    check_equal(calculator.texts(), {AMOUNT: "200", VOLUME: "50", RATE: "952", MASS: "70",
                                     DRIPS: "317"}, "fields after both commands")


def expect_refusal(program, calculator, button, message, what):
    """Presses the button, checks the refusal box (its text, title and no icon), dismisses it
    and checks that the window is exactly as it was before the press."""
    before = calculator.state()
    calculator.press(button)
    box = program.message_box()
    box.check(message)
    check(not box.showing_images(), f"the refusal of {what} shows an icon")
    box.dismiss()
    wait_for(f"the refusal of {what} to close", program.no_message_box, 5)
    check_equal(calculator.state(), before, f"window after refusing {what}")


def refusals_change_nothing(session):
    program, calculator = session.start_calculator(options.lang)
    expect_refusal(program, calculator, CALCULATE, DOSE_REFUSAL, "empty fields")

    # A refusal keeps the previous result too. Backspace edits as usual.
    calculator.fill("200", "50", "5", "70")
    calculator.press(CALCULATE)
    calculator.wait_result(options.expect)
    calculator.type_into(MASS, "")
    session.key("End", "BackSpace", "BackSpace")
    session.type("0")
    wait_for("0 in the mass field", lambda: calculator.texts()[MASS] == "0", 5)
    expect_refusal(program, calculator, CALCULATE, DOSE_REFUSAL, "a zero mass")

    expect_refusal(program, calculator, CONVERT_DRIP, DRIP_REFUSAL, "an empty drip rate")

    calculator.type_into(DRIPS, "0")
    wait_for("0 in the drip field", lambda: calculator.texts()[DRIPS] == "0", 5)
    expect_refusal(program, calculator, CONVERT_DRIP, DRIP_REFUSAL, "a zero drip rate")
    check(program.running(), "the program ended after a refusal")


def result_and_hint_are_announced(session):
    # A screen reader hears of a new result and of the hint as they come, with the focus where it
    # is: events of the accessibility bus, not only a changed tree.
    heard = []

    def listen(event):
        try:
            heard.append((event.type, event.source.name))
        except Exception:  # an object gone by the time the event is read
            pass

    events = ["object:property-change:accessible-name"]
    for kind in events:
        harness.pyatspi.Registry.registerEventListener(listen, kind)
    try:
        program, calculator = session.start_calculator(options.lang)
        calculator.fill("200", "50", "5", "70")
        calculator.press(CALCULATE)
        calculator.wait_result(options.expect)
        wait_for("the result announced",
                 lambda: any(name == options.expect for _, name in heard), 10)
        check(not any(name.startswith("4" + options.expect[1]) and len(name) > 5
                      for _, name in heard),
              f"the unrounded result was announced: {heard}")
        calculator.type_into(VOLUME, ",")
        wait_for("the hint announced",
                 lambda: any(name == HINT for _, name in heard), 10)
    finally:
        for kind in events:
            harness.pyatspi.Registry.deregisterEventListener(listen, kind)


name = "calculation-" + options.lang.split(".")[0]
sys.exit(harness.run_cases(name, [dose_rate_then_close, drip_conversion_feeds_the_calculation,
                                  refusals_change_nothing, result_and_hint_are_announced],
                           options))
