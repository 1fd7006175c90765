"""Runs the in-process scenario program under Wine on an X server of its own, once under a
decimal-comma locale and once under a decimal-point one, and passes on what it prints; fails if
either run fails.

Usage: run_scenarios.py PREFIX PROBE PROGRAM
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import Session, WineHung  # noqa: E402

prefix, probe, program = sys.argv[1:4]
failed = False
with Session(prefix, None, probe) as session:
    for lang in ("ru_RU.UTF-8", "en_US.UTF-8"):
        try:
            status, output = session.run_console(program, lang)
        except WineHung as hung:
            print(f"{lang}: Wine hung ({hung})")
            failed = True
            continue
        print(f"-- {lang}")
        print(output.rstrip())
        failed = failed or status != 0
sys.exit(1 if failed else 0)
