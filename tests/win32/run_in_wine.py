"""Runs a Windows console program in the tests' Wine prefix and passes on its output and exit
status. A run that Wine hangs (no answer within the time limit) is retried once, and says so."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import wine_environment  # noqa: E402

LIMIT_SECONDS = 240

prefix, program, *arguments = sys.argv[1:]
env = wine_environment(prefix)
for attempt in (1, 2):
    # Output goes to a file: Wine's own services, started by the first program of a prefix,
    # inherit it and live on, and would keep a pipe open.
    output = tempfile.TemporaryFile()
    try:
        done = subprocess.run(["wine", program, *arguments], env=env, timeout=LIMIT_SECONDS,
                              stdin=subprocess.DEVNULL, stdout=output,
                              stderr=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        if attempt == 1:
            print(f"Wine hung: no answer from {program} in {LIMIT_SECONDS} s; retrying once")
            continue
        print(f"Wine hung again: no answer from {program} in {LIMIT_SECONDS} s")
        sys.exit(1)
    output.seek(0)
    sys.stdout.write(output.read().decode("utf-8", "replace"))
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    sys.exit(done.returncode)
