"""The ZIP that CPack makes of the Windows program: the executable as built, the Russian note,
and the page for browsers when the web preset has made it; nothing else.

Usage: check_zip.py BUILD_DIR EXE PAGE
"""

import glob
import os
import subprocess
import sys
import tempfile
import zipfile

build, exe, page = sys.argv[1:4]
with tempfile.TemporaryDirectory() as scratch:
    subprocess.run(["cpack", "-G", "ZIP", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", scratch], check=True, stdout=subprocess.DEVNULL)
    archives = glob.glob(os.path.join(scratch, "*.zip"))
    assert len(archives) == 1, archives
    with zipfile.ZipFile(archives[0]) as archive:
        names = sorted(archive.namelist())
        expected = ["Гелитора.exe", "ПРОЧТИ.txt"]
        if os.path.exists(page):
            expected.insert(1, "Гелитора.html")
        assert names == expected, names
        if os.path.exists(page):
            with open(page, "rb") as built:
                assert archive.read("Гелитора.html") == built.read(), "the page differs"
        with open(exe, "rb") as built:
            assert archive.read("Гелитора.exe") == built.read(), "the exe differs from the build"
        note = archive.read("ПРОЧТИ.txt").decode("utf-8")
        assert "Гелитора.exe" in note and "MIT" in note, note
print(f"{os.path.basename(archives[0])}: {names}")
