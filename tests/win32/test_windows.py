"""Start, second start, the About window and the ends of the program, under Wine."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import check, main  # noqa: E402

AUTHOR = os.environ.get("GELITORA_AUTHOR", "")


def ended(program):
    return lambda: program.poll() is not None


def second_start_refused(session):
    first = session.start()
    session.fill(Text1="200")
    second = session.start(wait_for=None)
    box = session.wait_box()
    check(box["text"] == "Запуск программы уже произведён!!", f"text {box['text']!r}")
    check(box["title"] == "Гелитора", f"title {box['title']!r}")
    check(box["icon"] == "1", "the refusal shows the stop icon")
    session.press_ok()
    session.wait_until(ended(second), "the second copy to end")
    check(first.poll() is None, "the first copy ended too")
    check(session.texts()["Text1"] == "200", "the running copy was touched")
    # Closing with "x" ends the program, and then it may start again.
    session.click("Command3")
    session.wait_until(ended(first), "the program to end after x")
    session.start()


def about(session):
    program = session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    before = session.texts()
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window")
    opened = session.texts("Form2")
    check(opened["Label4"] == "", "the credit line is empty at first")
    check(opened["focus"] == "Command1" and opened["active"] == "1",
          f"About opens active with the focus on Автор: {opened['focus']}")
    check(opened["Label5"].strip().startswith("О программе:"), f"heading {opened['Label5']!r}")
    # "?" again, though About hides it: the open window comes to the front unchanged.
    session.click("Command1", "Form2")
    session.run_probe("press", "Form1", "Command4")
    session.wait_until(lambda: session.texts("Form2")["active"] == "1", "About in front")
    again = session.texts("Form2")
    check(again["copies"] == "1", f"{again['copies']} About windows open")
    check(again["Label4"] != "", "a second About replaced the open one")
    credit = f"Автор: {AUTHOR}"
    for _ in range(2):
        session.click("Command1", "Form2")
        check(session.texts("Form2")["Label4"] == credit,
              f"credit {session.texts('Form2')['Label4']!r}")
    session.click("Command2", "Form2")
    session.wait_until(lambda: session.texts("Form2") is None, "the About window to close")
    after = session.texts()
    check(after == {**before, "active": after["active"], "focus": after["focus"]},
          "the calculator changed behind the About window")
    # Opened afresh: the credit line is gone.
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window again")
    check(session.texts("Form2")["Label4"] == "", "the credit line came back")
    # The calculator closed by the platform while About is open: the program lives on until Ок.
    session.run_probe("close", "Form1")
    session.wait_until(lambda: session.texts("Form1") is None, "the calculator to close")
    check(program.poll() is None, "the program ended with About still open")
    session.click("Command2", "Form2")
    session.wait_until(ended(program), "the program to end with its last window")


# Places in the inner area at 96 dpi, the tables' twips over 15; lines are their whole strokes.
PLACES_96 = {
    ("Form1", "Text1"): (16, 24, 65, 33),
    ("Form1", "Text5"): (320, 88, 49, 21),
    ("Form1", "Command1"): (304, 24, 81, 57),
    ("Form1", "Command3"): (568, 8, 17, 17),
    ("Form1", "Label9"): (400, 24, 109, 33),
    ("Form1", "Label5"): (-32, 128, 569, 25),
    ("Form1", "Line4"): (551, 0, 50, 193),
    ("Form1", "Line5"): (0, 156, 601, 40),
    ("Form2", "Label1"): (8, 72, 577, 57),
    ("Form2", "Command2"): (504, 184, 41, 25),
    ("Form2", "Line3"): (599, 0, 3, 241),
}


def place(session, form, control):
    status, out = session.run_probe("place", form, control)
    check(status == 0, f"{form}.{control} not found")
    return tuple(int(v) for v in out.split())


def window_facts(session):
    session.start()
    calculator = session.texts()
    expected = {"title": "Гелитора", "size": "601x193", "frameless": "1", "alttab": "1"}
    for key, value in expected.items():
        check(calculator[key] == value, f"Form1 {key} is {calculator[key]!r}, not {value!r}")
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window")
    about = session.texts("Form2")
    # The application icon at the system's two icon sizes (Wine's are 32 and 16 pixels).
    icons = session.x_icon("Гелитора")
    check(sorted(icons or []) == ["16 x 16", "32 x 32"], f"the calculator's window icons: {icons}")
    for key, value in {"size": "602x217", "frameless": "1", "alttab": "1"}.items():
        check(about[key] == value, f"Form2 {key} is {about[key]!r}, not {value!r}")
    for (form, control), expected_place in PLACES_96.items():
        got = place(session, form, control)
        check(got == expected_place, f"{form}.{control} at {got}, expected {expected_place}")


def high_dpi(session):
    """At 144 dpi every place and size is half as large again: twips go through the system DPI."""
    fonts = r"HKCC\Software\Fonts"
    session.run_wine("reg", "add", fonts, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "144", "/f")
    try:
        session.start()
        check(session.texts()["size"] == "902x290", f"size {session.texts()['size']}")
        check(place(session, "Form1", "Text1") == (24, 36, 98, 50), "Text1 at 144 dpi")
        check(place(session, "Form1", "Line4") == (827, 0, 75, 289), "Line4 at 144 dpi")
    finally:
        session.run_wine("reg", "add", fonts, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "96",
                         "/f")


def result_drag(session):
    session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    before = session.texts()
    x, y = (int(v) for v in session.centre("Label9", "Form1"))
    # Dragging the result's outline away and dropping it anywhere changes nothing.
    session.xdotool("mousemove", str(x), str(y), "mousedown", "1",
                    "mousemove", str(x - 100), str(y + 60), "mousemove", str(x - 300), str(y + 200),
                    "mouseup", "1")
    after = session.texts()
    check(after == before, f"a drag of the result changed the window: {after}")
    session.centres.clear()
    check(session.centre("Label9", "Form1") == [str(x), str(y)], "the result label moved")


if __name__ == "__main__":
    main([second_start_refused, about, result_drag, window_facts, high_dpi])
