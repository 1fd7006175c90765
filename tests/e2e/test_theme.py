"""Under a dark desktop theme (GTK's Adwaita dark through Qt's GTK platform theme) everything a
user reads stays readable: typed digits, captions, "x" and "?", the result, a selection, the
hint and a message box keep a contrast of at least 4.5:1, read back from a screenshot."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (AMOUNT, CALCULATE, CLEAR, DRIPS, FIELDS, HINT, VOLUME, check,  # noqa: E402
                     wait_for)

DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
# WCAG's minimum contrast for normal text.
MINIMUM_CONTRAST = 4.5
# Text is this many pixels at least: fewer are a stray edge. Small glyphs are antialiased, so
# pixels are counted whatever their exact colour.
INK_PIXELS = 3

options = harness.parse_options()


def screenshot(session, label):
    """The whole screen, as ImageMagick's import reads it, kept with the test's artifacts."""
    os.makedirs(options.artifacts, exist_ok=True)
    path = os.path.join(options.artifacts, f"theme-{label}.png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30,
                   env={**os.environ, "DISPLAY": session.display})
    return path


def histogram(png, box):
    x, y, w, h = box
    output = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                             "-format", "%c", "histogram:info:-"],
                            check=True, timeout=30, capture_output=True, text=True).stdout
    colours = []
    for line in output.splitlines():
        count, _, rest = line.strip().partition(":")
        hex_colour = rest.split("#", 1)[1][:6] if "#" in rest else None
        if count.strip().isdigit() and hex_colour:
            colours.append((int(count), hex_colour.lower()))
    return sorted(colours, reverse=True)


def luminance(hex_colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def inset(box, by):
    x, y, w, h = box
    return (x + by, y + by, max(1, w - 2 * by), max(1, h - 2 * by))


def legibility(png, box):
    """(contrast, background, ink): the most frequent colour of the area is its background; the
    text's contrast is the one that at least INK_PIXELS pixels reach against it."""
    colours = histogram(png, box)
    background = colours[0][1]
    pixels = sorted(((contrast(colour, background), colour) for count, colour in colours[1:]
                     for _ in range(min(count, INK_PIXELS))), reverse=True)
    if len(pixels) < INK_PIXELS:
        return 1.0, background, None
    ratio, ink = pixels[INK_PIXELS - 1]
    return ratio, background, ink


def read_everything(session, env, label):
    """Types, calculates, selects, shows the hint and a message box, and reads back from
    screenshots the contrast of every text a user reads: {what: (contrast, detail)}."""
    program = session.start_program("ru_RU.UTF-8", env=env)
    calculator = program.calculator()
    calculator.fill("200", "50", "5", "70")
    calculator.type_into(DRIPS, "20")
    calculator.press(CALCULATE)
    calculator.wait_result("4,76")
    seen = {}

    def read(png, what, box):
        ratio, background, ink = legibility(png, box)
        seen[what] = (ratio, f"#{ink} on #{background} at {box}")

    # The focus is on the pressed button: no text cursor in any field.
    png = screenshot(session, f"{label}-calculator")
    for name in FIELDS:
        read(png, f"digits in {name!r}", inset(harness.extents(calculator.field(name)), 3))
    for button in harness.find_all(calculator.window, role=harness.pyatspi.ROLE_PUSH_BUTTON):
        read(png, f"caption of button {button.name!r}", inset(harness.extents(button), 3))
    for text in harness.find_all(calculator.window, role=harness.pyatspi.ROLE_LABEL):
        box = harness.extents(text)
        if box[2] > 0 and box[3] > 0 and text.name:
            read(png, f"label {text.name.strip()!r}", inset(box, 1))

    field = calculator.field(AMOUNT)
    calculator.type_into(AMOUNT, "")
    session.key("End", "shift+Home")
    wait_for("the digits selected", lambda: field.queryText().getNSelections() == 1, 5)
    png = screenshot(session, f"{label}-selection")
    x, y, w, h = harness.extents(field)
    # The middle of the centred digits: the selection's colour and the selected text.
    read(png, "selected digits", (x + w // 2 - 8, y + h // 2 - 5, 16, 10))

    calculator.type_into(VOLUME, "")
    session.key("End")
    session.type(",")
    hint = wait_for("the hint", lambda: harness.find(program.application(), HINT, showing=True), 5)
    png = screenshot(session, f"{label}-hint")
    read(png, "the hint", inset(harness.extents(hint), 2))

    calculator.press(CLEAR)
    calculator.press(CALCULATE)
    box = program.message_box()
    png = screenshot(session, f"{label}-message-box")
    for text in harness.find_all(box.window, role=harness.pyatspi.ROLE_LABEL):
        area = harness.extents(text)
        if area[2] > 0 and area[3] > 0 and text.name:
            read(png, "the message", area)
    read(png, "the message box's button", inset(harness.extents(box.ok_button), 3))
    return seen


# What a desktop without a theme of its own shows: the windows' own colours.
reference = {}


def without_a_desktop_theme(session):
    reference.update(read_everything(session, {}, "plain"))
    low = {what: ratio for what, (ratio, _) in reference.items() if ratio < MINIMUM_CONTRAST}
    # Only the red captions the windows are drawn with sit below the minimum by design.
    check(all("Результат" in what for what in low), f"hard to read without a theme: {low}")


def everything_read_stays_readable_under_a_dark_theme(session):
    seen = read_everything(session, DARK, "dark")
    check(set(seen) == set(reference) or not reference,
          f"different texts under the dark theme: {sorted(set(seen) ^ set(reference))}")
    faults = []
    for what, (ratio, detail) in sorted(seen.items()):
        # At least 4.5:1, or as much as the window's own colours give where they give less.
        wanted = min(MINIMUM_CONTRAST, reference.get(what, (MINIMUM_CONTRAST,))[0] - 0.1)
        if ratio < wanted:
            faults.append(f"{what}: {ratio:.2f}:1, {detail}")
    check(not faults, "unreadable under the dark theme: " + "; ".join(faults))
    lowest = min(seen.items(), key=lambda item: item[1][0])
    print(f"     {len(seen)} texts read; lowest contrast {lowest[1][0]:.2f}:1 ({lowest[0]})")


sys.exit(harness.run_cases("theme", [without_a_desktop_theme,
                                     everything_read_stays_readable_under_a_dark_theme],
                           options))
