"""What only real input and a real desktop show, on the Windows program under Wine: typed keys
from the X server (xdotool), the mouse, a second process, the screen itself. What the windows do
with each event is the scenario rows' part (scenarios_runner.cpp); here every case runs in one
session (one X server, one wine server)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import START_SECONDS, check, main  # noqa: E402

AUTHOR = os.environ.get("GELITORA_AUTHOR", "")
HINT = "Можно вводить только целые числа цифрами"
# What another process, the screen or the pointer decide, not the program's own controls.
DESKTOP_FACTS = ("active", "focus", "foreground", "front")


def ended(program):
    return lambda: program.poll() is not None


def controls_only(texts):
    return {key: value for key, value in texts.items() if key not in DESKTOP_FACTS}


def typed_comma_hint(session):
    """A comma typed on the keyboard is dropped with the hint under its field, which stays while
    digits follow, moves to the next field that drops one and goes by itself. While it lasts,
    the calculator's own facts are read."""
    session.start()
    session.type_into("Text2", "1,5")
    text = session.texts()["Text2"]
    check(text == "15", f"Text2 is {text!r}")
    hint = session.hint()
    check(hint == {"hint": HINT, "under": "Text2"}, f"hint {hint}")
    session.type_into("Text5", "2,")
    hint = session.hint()
    check(hint == {"hint": HINT, "under": "Text5"}, f"hint {hint}")
    calculator_facts(session)
    session.wait_until(lambda: session.hint() is None, "the hint to go by itself", 30)
    text = session.texts()["Text5"]
    check(text == "2", f"Text5 is {text!r}")


def enter_on_focused_button(session):
    """Tab from the last upper field reaches the calculate button, and Enter presses it."""
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.key("Tab")
    focus = session.texts()["focus"]
    check(focus == "Command1", f"Tab went to {focus}")
    session.key("Return")
    result = session.texts()["Label9"]
    check(result == "4,76", f"result {result!r}")
    check(session.box() is None, "Enter showed a box")


def second_start_raises_the_first(session):
    """A second start is refused, and the running copy, hidden behind another program's
    window, comes to the front, its About window over it when that is open."""
    first = session.start()
    session.fill(Text1="200")
    session.start_probe("cover")
    session.wait_until(lambda: session.texts()["front"] == "0", "another window over it")
    second = session.start(wait_for=None)
    box = session.wait_box(START_SECONDS)
    check(box["text"] == "Запуск программы уже произведён!!", f"text {box['text']!r}")
    check(box["title"] == "Гелитора", f"title {box['title']!r}")
    check(box["icon"] == "1", "the refusal shows the stop icon")
    session.press_ok()
    session.wait_until(ended(second), "the second copy to end")
    check(first.poll() is None, "the first copy ended too")
    session.wait_until(lambda: session.texts()["front"] == "1", "the running copy in front")
    texts = session.texts()
    check(texts["foreground"] == "1", "the running copy is not the active program")
    check(texts["Text1"] == "200", "the running copy was touched")
    # With the About window open, it comes forward over the calculator.
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window")
    session.start_probe("cover")
    session.wait_until(lambda: session.texts("Form2")["front"] == "0", "another window over both")
    third = session.start(wait_for=None)
    session.wait_box(START_SECONDS)
    session.press_ok()
    session.wait_until(ended(third), "the third copy to end")
    session.wait_until(lambda: session.texts("Form2")["front"] == "1", "the About window in front")
    check(session.texts("Form2")["foreground"] == "1", "the About window is not the active one")
    session.click("Command2", "Form2")
    session.wait_until(lambda: session.texts("Form2") is None, "the About window to close")
    # Closing with "x" ends the program.
    session.click("Command3")
    session.wait_until(ended(first), "the program to end after x")


def keys_mouse_and_about(session):
    """A refusal's box; Enter on a focused button; the result dragged; the About window by the
    mouse, the keyboard back where it was once it closes, and a close from the platform while it
    is open."""
    program = session.start()
    # A refusal: the system's box with the text, the application title and no icon.
    session.click("Command1")
    box = session.wait_box()
    check(box["text"].startswith(" Необходимо ввести"), f"text {box['text']!r}")
    check(box["title"] == "Гелитора" and box["icon"] == "0", f"refusal box {box}")
    session.press_ok()
    enter_on_focused_button(session)
    drag_result(session)
    before = controls_only(session.texts())
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window")
    opened = session.texts("Form2")
    check(opened["Label4"] == "", "the credit line is empty at first")
    for key, value in {"size": "602x217", "frameless": "1", "alttab": "1"}.items():
        check(opened[key] == value, f"Form2 {key} is {opened[key]!r}, not {value!r}")
    for control, expected_place in PLACES_96["Form2"].items():
        got = place(session, "Form2", control)
        check(got == expected_place, f"Form2.{control} at {got}, expected {expected_place}")
    check(opened["focus"] == "Command1" and opened["foreground"] == "1",
          f"About opens active with the focus on Автор: {opened['focus']}")
    # "?" again, though About hides it: the open window comes to the front unchanged.
    session.click("Command1", "Form2")
    session.run_probe("press", "Form1", "Command4")
    session.wait_until(lambda: session.texts("Form2")["foreground"] == "1", "About in front")
    again = session.texts("Form2")
    check(again["copies"] == "1", f"{again['copies']} About windows open")
    check(again["Label4"] == f"Автор: {AUTHOR}", f"credit {again['Label4']!r}")
    session.click("Command2", "Form2")
    session.wait_until(lambda: session.texts("Form2") is None, "the About window to close")
    after = session.texts()
    check(after["focus"] == "Command4" and after["foreground"] == "1",
          f"the focus after About: {after['focus']}")
    check(controls_only(after) == before, "the calculator changed behind the About window")
    session.key("Tab")
    check(session.texts()["focus"] == "Command5", "the keyboard does not reach the calculator")
    # The calculator closed by the platform while About is open: the program lives on until Ок.
    session.click("Command4")
    session.wait_until(lambda: session.texts("Form2") is not None, "the About window again")
    check(session.texts("Form2")["Label4"] == "", "the credit line came back")
    session.run_probe("close", "Form1")
    session.wait_until(lambda: session.texts("Form1") is None, "the calculator to close")
    check(program.poll() is None, "the program ended with About still open")
    session.click("Command2", "Form2")
    session.wait_until(ended(program), "the program to end with its last window")


# Places in the inner area at 96 dpi, the tables' twips over 15 (the line shapes, which have no
# window, are checked by their colours in tst_in_process).
PLACES_96 = {
    "Form1": {
        "Text1": (16, 24, 65, 33),
        "Text5": (320, 88, 49, 21),
        "Command1": (304, 24, 81, 57),
        "Command3": (568, 8, 17, 17),
        "Label9": (400, 24, 109, 33),
        "Label5": (-32, 128, 569, 25),
    },
    "Form2": {
        "Label1": (8, 72, 577, 57),
        "Command2": (504, 184, 41, 25),
    },
}


def place(session, form, control):
    status, out = session.run_probe("place", form, control)
    check(status == 0, f"{form}.{control} not found")
    return tuple(int(v) for v in out.split())


def calculator_facts(session):
    calculator = session.texts()
    expected = {"title": "Гелитора", "size": "601x193", "frameless": "1", "alttab": "1"}
    for key, value in expected.items():
        check(calculator[key] == value, f"Form1 {key} is {calculator[key]!r}, not {value!r}")
    # The application icon at the system's two icon sizes (Wine's are 32 and 16 pixels).
    icons = session.x_icon("Гелитора")
    check(sorted(icons or []) == ["16 x 16", "32 x 32"], f"the calculator's window icons: {icons}")
    for control, expected_place in PLACES_96["Form1"].items():
        got = place(session, "Form1", control)
        check(got == expected_place, f"Form1.{control} at {got}, expected {expected_place}")


def differs(before, during, width, x, y, length):
    """Whether any pixel of the row of `length` pixels from (x, y) changed."""
    start = (y * width + x) * 3
    return before[start:start + 3 * length] != during[start:start + 3 * length]


def drag_result(session):
    """Dragging the result draws its outline where the pointer takes it, and dropping it
    anywhere takes the outline away and changes nothing."""
    before = session.texts()
    x, y = (int(v) for v in session.centre("Label9", "Form1"))
    status, out = session.run_probe("screen", "Form1", "Label9")
    check(status == 0, "no result label")
    left, top, width, _ = (int(v) for v in out.split())
    dx, dy = -300, 200
    session.xdotool("mousemove", str(x), str(y))
    screen_width, _, still = session.screen()

    def outline_shown():
        _, _, now = session.screen()
        # The outline's top edge, away from where the label itself is.
        return differs(still, now, screen_width, left + dx + 8, top + dy, width - 16)

    session.xdotool("mousedown", "1")
    try:
        session.xdotool("mousemove", str(x - 100), str(y + 60), "mousemove", str(x + dx),
                        str(y + dy))
        session.wait_until(outline_shown, "the outline where the result is dragged to")
    finally:
        session.xdotool("mouseup", "1")
    session.wait_until(lambda: not outline_shown(), "the outline to go after the drop")
    after = session.texts()
    check(controls_only(after) == controls_only(before),
          f"a drag of the result changed the window: {after}")
    session.centres.clear()
    check(session.centre("Label9", "Form1") == [str(x), str(y)], "the result label moved")


def high_dpi(session):
    """At 144 dpi every place and size is half as large again: twips go through the system DPI.
    """
    check(session.run_probe("dpi", "144")[0] == 0, "could not set 144 dpi")
    try:
        session.start()
        check(session.texts()["size"] == "902x290", f"size {session.texts()['size']}")
        check(place(session, "Form1", "Text1") == (24, 36, 98, 50), "Text1 at 144 dpi")
        # The hint is placed by the shared rule at the system DPI too.
        session.type_into("Text2", ",")
        hint = session.hint()
        check(hint == {"hint": HINT, "under": "Text2"}, f"hint at 144 dpi: {hint}")
    finally:
        session.run_probe("dpi", "96")


if __name__ == "__main__":
    main([typed_comma_hint, keys_mouse_and_about, second_start_raises_the_first, high_dpi])
