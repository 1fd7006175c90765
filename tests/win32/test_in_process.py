"""Runs tst_in_process (the real windows in the test's own process) under Wine at each DPI a
hospital screen may have: 96, 120, 144 and 192.

Usage: test_in_process.py PREFIX EXE PROBE IN_PROCESS_EXE
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import WineHung, check, run  # noqa: E402

PREFIX, EXE, PROBE, IN_PROCESS = sys.argv[1:5]
FONTS = r"HKCC\Software\Fonts"


def at_dpi(dpi):
    def scenario(session):
        session.run_wine("reg", "add", FONTS, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                         str(dpi), "/f")
        try:
            done = subprocess.run(["wine", IN_PROCESS], env=session.env, capture_output=True,
                                  timeout=60)
        except subprocess.TimeoutExpired as error:
            raise WineHung(f"tst_in_process at {dpi} dpi did not answer") from error
        finally:
            session.run_wine("reg", "add", FONTS, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                             "96", "/f")
        out = done.stdout.decode("utf-8", "replace")
        check(done.returncode == 0, f"at {dpi} dpi:\n{out}")
        print(out.strip())
    scenario.__name__ = f"at_{dpi}_dpi"
    return scenario


sys.exit(run([at_dpi(dpi) for dpi in (96, 120, 144, 192)], PREFIX, EXE, PROBE))
