"""The ZIP that CPack makes of the Windows program: the executable as built and the Russian
note, nothing else.

Usage: check_zip.py BUILD_DIR EXE
"""

import glob
import os
import subprocess
import sys
import tempfile
import zipfile

build, exe = sys.argv[1:3]
with tempfile.TemporaryDirectory() as scratch:
    subprocess.run(["cpack", "-G", "ZIP", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", scratch], check=True, stdout=subprocess.DEVNULL)
    archives = glob.glob(os.path.join(scratch, "*.zip"))
    assert len(archives) == 1, archives
    with zipfile.ZipFile(archives[0]) as archive:
        names = sorted(archive.namelist())
        assert names == ["Гелитора.exe", "ПРОЧТИ.txt"], names
        with open(exe, "rb") as built:
            assert archive.read("Гелитора.exe") == built.read(), "the exe differs from the build"
        note = archive.read("ПРОЧТИ.txt").decode("utf-8")
        assert "Гелитора.exe" in note and "MIT" in note, note
print(f"{os.path.basename(archives[0])}: {names}")
