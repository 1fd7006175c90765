"""Only one copy runs: a second start is refused, eight at once leave one window, and a
killed copy does not block the next start."""

import errno
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import (ALREADY_RUNNING, AMOUNT, CALCULATOR_SIZE, TITLE, check,  # noqa: E402
                     check_equal, wait_for)

options = harness.parse_options()


def calculator_maps(session, pid=None):
    """Calculator windows ever mapped on the display (the message boxes share the title)."""
    return [window for window in session.mapped_windows()
            if window[6] == TITLE and tuple(window[4:6]) == CALCULATOR_SIZE
            and (pid is None or window[1] == pid)]


def red_share(session, image):
    x, y, w, h = harness.extents(image)
    colours = session.colours(x, y, w, h)
    red = sum(count for count, colour in colours
              if int(colour[0:2], 16) > 150 and int(colour[2:4], 16) < 110
              and int(colour[4:6], 16) < 110)
    return red / max(1, w * h)


def second_start_is_refused(session):
    first = session.start_program()
    calculator = first.calculator()
    calculator.type_into(AMOUNT, "200")
    wait_for("200 in the amount field", lambda: calculator.texts()[AMOUNT] == "200", 5)
    before = calculator.state()

    second = session.start_program()
    box = second.message_box(timeout=15)
    box.check(ALREADY_RUNNING)
    images = box.showing_images()
    check_equal(len(images), 1, "icons in the refusal")
    share = red_share(session, images[0])
    check(share > 0.15, f"the refusal's icon is not the critical (red) one: {share:.0%} red")

    session.press_enter_in_window_of(second.pid)
    status = second.wait_exit()
    check(status != 0, f"the refused start ended with status {status}")
    check_equal(calculator_maps(session, second.pid), [], "calculator windows of the refused start")

    check(first.running(), "the first copy ended")
    check_equal(calculator.state(), before, "first copy's window after the refused start")
    check_equal(len(calculator_maps(session)), 1, "calculator windows ever mapped")
    check(os.path.exists(session.lock_path()), "the refused start took the running copy's lock")


def eight_starts_leave_one_window(session):
    programs = [session.start_program() for _ in range(8)]

    def outcome():
        winners = [p for p in programs if calculator_maps(session, p.pid)]
        boxes = [p for p in programs if p.running() and p not in winners and _has_box(p)]
        return (winners, boxes) if len(winners) + len(boxes) == len(programs) else None

    winners, losers = wait_for("one calculator and seven refusals", outcome, timeout=40,
                               interval=0.2)
    check_equal(len(winners), 1, "copies showing a calculator window")
    winner = winners[0]

    # The boxes and the calculator lie on top of each other in the middle of the screen.
    for loser in losers:
        session.press_enter_in_window_of(loser.pid)
        loser.wait_exit()
    for loser in losers:
        status = loser.wait_exit()
        check(status != 0, f"refused copy {loser.pid} ended with status {status}")

    check(winner.running(), "the copy that won the start ended")
    winner.calculator()
    check_equal(len(calculator_maps(session)), 1,
                f"calculator windows ever mapped ({calculator_maps(session)})")
    viewable = [w for w in session.viewable_windows() if w[1] in {p.pid for p in programs}]
    check_equal([(w[1], *w[4:6]) for w in viewable], [(winner.pid, *CALCULATOR_SIZE)],
                "windows left on the screen")


def _has_box(program):
    try:
        program.message_box(timeout=0)
        return True
    except harness.Failure:
        return False


def start_after_kill_9(session):
    first = session.start_program()
    first.calculator()
    os.kill(first.pid, signal.SIGKILL)
    first.wait_exit()

    second = session.start_program()
    calculator = second.calculator()
    check(second.no_message_box(), "a message box at the start after kill -9")
    calculator.type_into(AMOUNT, "5")
    wait_for("5 in the amount field", lambda: calculator.texts()[AMOUNT] == "5", 5)
    check_equal(len(calculator_maps(session, second.pid)), 1, "calculator windows of the new start")


def damaged_lock_does_not_lock_the_user_out(session):
    """Whatever else bears the lock's name is stale: the start goes on, and the one after it
    is refused as usual."""
    elsewhere = os.path.join(session.root, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    damages = {
        "empty file": lambda path: open(path, "wb").close(),
        "garbage": lambda path: open(path, "wb").write(b"\x00\xff not a lock\n"),
        "directory": lambda path: os.makedirs(os.path.join(path, "inner")),
        "dangling symlink": lambda path: os.symlink(os.path.join(elsewhere, "gone"), path),
    }
    for damage, make in damages.items():
        session.new_runtime_dir()
        make(session.lock_path())
        first = session.start_program()
        try:
            first.calculator()
        except harness.Failure as error:
            raise harness.Failure(f"{damage}: {error}")
        check(first.no_message_box(), f"{damage}: a message box at the start")
        second = session.start_program()
        second.message_box().check(ALREADY_RUNNING)
        session.stop_process(second.popen)
        session.stop_process(first.popen)
    check_equal(os.listdir(elsewhere), [], "files made outside the runtime folder")


def full_runtime_folder_still_gives_one_window(session):
    """When no lock file can be made in the runtime folder, two starts still give one window."""
    folder = session.new_runtime_dir()
    # A file system with room for its own root only: every new file is refused with ENOSPC.
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4k,nr_inodes=1,mode=0700",
                              "tmpfs", folder], capture_output=True, timeout=10)
    if mounted.returncode != 0:
        print("     skipped: cannot mount a tiny file system here (needs root)")
        return
    try:
        try:
            open(os.path.join(folder, "probe"), "w").close()
            raise harness.Failure("the tiny runtime folder still takes files")
        except OSError as error:
            check_equal(error.errno, errno.ENOSPC, "creating a file in the full folder")
        first = session.start_program()
        first.calculator()
        second = session.start_program()
        second.message_box().check(ALREADY_RUNNING)
        check_equal(len(calculator_maps(session)), 1, "calculator windows ever mapped")
        check_equal(os.listdir(folder), [], "files in the full folder")
    finally:
        subprocess.run(["umount", folder], timeout=30)


sys.exit(harness.run_cases("single-instance", [second_start_is_refused,
                                               eight_starts_leave_one_window,
                                               start_after_kill_9,
                                               damaged_lock_does_not_lock_the_user_out,
                                               full_runtime_folder_still_gives_one_window],
                           options))
