"""The dose rate, the drip conversion, the refusals and the clear command, typed and clicked
in the real program under Wine. Run once under a comma locale and once under a point locale."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import check, main  # noqa: E402

LANG = sys.argv[4] if len(sys.argv) > 4 else "ru_RU.UTF-8"
SEP = "." if LANG.startswith("en") else ","

DOSE_REFUSAL = " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!"
DRIP_REFUSAL = "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!"
DRIP_TOO_LARGE = "  Скорость инфузии не может быть больше 71511276 кап/мин!!!"
FIELDS = ("Text1", "Text2", "Text3", "Text4", "Text5")


def expect_refusal(session, message, before):
    """A refusal is a box with the message, the application title and no icon, and leaves
    every field and the result as they were."""
    box = session.wait_box()
    check(box["text"] == message, f"message {box['text']!r}, expected {message!r}")
    check(box["title"] == "Гелитора", f"title {box['title']!r}")
    check(box["icon"] == "0", "a refusal shows no icon")
    session.press_ok()
    after = session.texts()
    for name in FIELDS + ("Label9",):
        check(after[name] == before[name], f"{name} changed from {before[name]!r} to {after[name]!r}")


def typical_dose(session):
    session.start()
    check(session.texts()["focus"] == "Text1", "the window opens with the focus in Text1")
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    check(session.texts()["Label9"] == f"4{SEP}76", f"result {session.texts()['Label9']!r}")
    # A tie on the 15-digit text rounds to even: 1, 5, 3, 80 gives 0.125 and shows 0,12.
    session.click("Command2")
    session.fill(Text1="1", Text2="5", Text3="3", Text4="80")
    session.click("Command1")
    check(session.texts()["Label9"] == f"0{SEP}12", f"tie result {session.texts()['Label9']!r}")
    # A whole result shows no separator; an empty Text5 plays no part.
    session.click("Command2")
    session.fill(Text1="3", Text2="10", Text3="1", Text4="1")
    session.click("Command1")
    check(session.texts()["Label9"] == "5", f"whole result {session.texts()['Label9']!r}")


def dose_refusals(session):
    session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    for field, text in (("Text4", "0"), ("Text4", "00"), ("Text2", "0")):
        session.click("Command2")
        values = {"Text1": "200", "Text2": "50", "Text3": "5", "Text4": "70"}
        values[field] = text
        session.fill(**values)
        session.click("Command1")
        rounded = session.texts()
        check(rounded["Label9"] in ("0",), "the clear left the result 0")
        session.click("Command1")
        expect_refusal(session, DOSE_REFUSAL, rounded)
    # An empty field, after a good result: the result stays.
    session.click("Command2")
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    session.click("Text3")
    session.key("End", "BackSpace")
    before = session.texts()
    check(before["Text3"] == "" and before["Label9"] == f"4{SEP}76", f"set-up: {before}")
    session.click("Command1")
    expect_refusal(session, DOSE_REFUSAL, before)


def drip_conversion(session):
    session.start()
    for drops, rate in (("317", "952"), ("167", "501"), ("00", "0"), ("71511276", "214748361")):
        session.click("Command2")
        session.type_into("Text5", drops)
        session.click("Command5")
        after = session.texts()
        check(after["Text3"] == rate, f"{drops} drops/min gave {after['Text3']!r}, expected {rate}")
        check(after["Text5"] == drops and after["Label9"] == "0", f"only Text3 changes: {after}")
    # The converted rate feeds the dose rate: 20 drops/min is 60 mL/h.
    session.click("Command2")
    session.fill(Text1="200", Text2="50", Text4="70", Text5="20")
    session.click("Command5")
    session.click("Command1")
    check(session.texts()["Label9"] == f"57{SEP}14", f"dose at 60 mL/h: {session.texts()['Label9']}")


def drip_refusals(session):
    session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    for drops, message in (("", DRIP_REFUSAL), ("0", DRIP_REFUSAL),
                           ("71511277", DRIP_TOO_LARGE)):
        session.click("Text5")
        session.key("ctrl+a")  # a control character: selects nothing, types nothing
        session.key("End", *(["BackSpace"] * 10))
        if drops:
            session.type_into("Text5", drops)
        before = session.texts()
        check(before["Text5"] == drops, f"set-up: Text5 is {before['Text5']!r}")
        session.click("Command5")
        expect_refusal(session, message, before)


def clear(session):
    session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70", Text5="20")
    session.click("Command1")
    session.click("Command2")
    after = session.texts()
    check(all(after[name] == "" for name in FIELDS), f"fields after clear: {after}")
    check(after["Label9"] == "0", f"result after clear: {after['Label9']!r}")
    # Clearing a clear window changes nothing and shows no box.
    session.click("Command2")
    check(session.box() is None, "clear showed a box")
    check(session.texts() == after, "a second clear changed something")


if __name__ == "__main__":
    main([typical_dose, dose_refusals, drip_conversion, drip_refusals, clear])
