"""The digit filter in the real program under Wine: what typing, Backspace, Delete, Enter,
Ctrl+V and Shift+Insert do to the fields, and the hint for a refused character."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import check, main  # noqa: E402

HINT = "Можно вводить только целые числа цифрами"


def digits_only(session):
    session.start()
    for field, typed, kept in (("Text2", "1,5", "15"), ("Text1", "-3", "3"),
                               ("Text3", "007", "007"), ("Text4", "1 2.3", "123"),
                               ("Text5", "12abc", "12")):
        session.type_into(field, typed)
        got = session.texts()[field]
        check(got == kept, f"typing {typed!r} into {field} left {got!r}, expected {kept!r}")


def hint_for_refused_character(session):
    session.start()
    session.type_into("Text1", "5")
    check(session.balloon() is None, "a digit showed the hint")
    session.type_into("Text1", "x")
    session.wait_until(lambda: session.balloon() == HINT, "the hint")
    check(session.texts()["Text1"] == "5", "the refused letter reached the field")
    # The next digit that passes takes the hint away.
    session.type_into("Text1", "6")
    session.wait_until(lambda: session.balloon() is None, "the hint to go")
    check(session.texts()["Text1"] == "56", f"Text1 is {session.texts()['Text1']!r}")


def editing_keys(session):
    session.start()
    session.type_into("Text1", "1234")
    session.key("BackSpace")
    check(session.texts()["Text1"] == "123", "Backspace deletes the last digit")
    # Delete is a key, not a character: it deletes after the caret.
    session.key("Home", "Delete")
    check(session.texts()["Text1"] == "23", f"Delete left {session.texts()['Text1']!r}")
    # Enter and Escape type nothing and click no button.
    session.fill(Text2="50", Text3="5", Text4="70")
    session.key("Return", "Escape")
    after = session.texts()
    check(after["Text4"] == "70" and after["Label9"] == "0", f"Enter or Escape acted: {after}")
    check(session.box() is None, "Enter or Escape showed a box")
    check(after["focus"] == "Text4", "the focus stayed in the field")


def tab_order(session):
    session.start()
    order = ["Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Command4", "Command5",
             "Text5", "Command3", "Text1"]
    session.click("Text1")
    for expected in order[1:]:
        session.key("Tab")
        got = session.texts()["focus"]
        check(got == expected, f"Tab went to {got}, expected {expected}")


def clipboard(session):
    session.start()
    status, _ = session.run_probe("clip", "12,5x")
    check(status == 0, "could not fill the clipboard")
    session.type_into("Text1", "7")
    # Ctrl+V arrives as the control character 22 and is dropped like any other.
    session.key("ctrl+v")
    time.sleep(0.3)
    check(session.texts()["Text1"] == "7", f"Ctrl+V pasted: {session.texts()['Text1']!r}")
    # Shift+Insert is no typed character: the paste goes in unfiltered, and the calculation
    # refuses the text that is not a number instead of showing a wrong one.
    session.key("shift+Insert")
    session.wait_until(lambda: session.texts()["Text1"] == "712,5x", "the Shift+Insert paste")
    session.fill(Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    box = session.wait_box()
    check(box["text"].startswith(" Необходимо ввести"), f"pasted text: {box['text']!r}")
    session.press_ok()
    check(session.texts()["Label9"] == "0", "the result changed")
    # The fields have no length limit: a paste longer than an edit control's default limit
    # (32767) goes in whole, and the calculation refuses it rather than failing.
    status, _ = session.run_probe("clip-digits", "40000")
    check(status == 0, "could not fill the clipboard")
    session.click("Text1")
    session.key("ctrl+a", "End", "shift+Home", "shift+Insert")
    session.wait_until(lambda: len(session.texts()["Text1"]) == 40000, "the long paste")
    session.click("Command1")
    box = session.wait_box()
    check(box["text"].startswith(" Необходимо ввести"), f"a long number: {box['text']!r}")
    session.press_ok()


if __name__ == "__main__":
    main([digits_only, hint_for_refused_character, editing_keys, tab_order, clipboard])
