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
    main([second_start_refused, about, result_drag])
