"""Makes the tests' own Wine prefix: 32- or 64-bit as the build (GELITORA_WINE_ARCH), no Mono or
Gecko, the fonts of fonts-wine (Debian's Wine leaves C:\\windows\\Fonts empty, and "MS Sans Serif"
would become DejaVu Sans), and no waiting for a window manager when a window closes. A second
argument names the Windows the prefix reports (win10, win7; Wine 8's own default is Windows 7).

A prefix made by this same script for this same Wine, processor width and Windows is kept, as
long as it is at the design DPI (a run cut short at 144 dpi leaves it otherwise): making one takes
longer than every test that uses it.

Usage: make_prefix.py PREFIX [WINDOWS]
"""

import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import wine_environment  # noqa: E402

prefix = sys.argv[1]
windows = sys.argv[2] if len(sys.argv) > 2 else None
fonts_source = sorted(glob.glob("/usr/share/wine/fonts/*"))
wine_version = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout
with open(__file__, "rb") as script:
    made_by = hashlib.sha256(script.read()).hexdigest()
stamp_path = os.path.join(prefix, "gelitora-prefix.stamp")
stamp = "\n".join([wine_version.strip(), made_by, wine_environment(prefix)["WINEARCH"],
                   windows or "default", *map(os.path.basename, fonts_source)]) + "\n"


def reusable():
    try:
        with open(stamp_path, encoding="utf-8") as kept:
            if kept.read() != stamp:
                return False
        with open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace") as reg:
            dpis = re.findall(r'^"LogPixels"=dword:([0-9a-f]+)$', reg.read(), re.MULTILINE)
        return dpis and all(int(dpi, 16) == 96 for dpi in dpis)
    except OSError:
        return False


if reusable():
    print(f"Wine prefix kept: {prefix}")
    sys.exit(0)

shutil.rmtree(prefix, ignore_errors=True)
env = wine_environment(prefix)
fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
os.makedirs(fonts, exist_ok=True)
for font in fonts_source:
    shutil.copy(font, fonts)
subprocess.run(["wineboot", "-i"], env=env, check=True, timeout=300,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                "/t", "REG_SZ", "/d", "N", "/f"], env=env, check=True, timeout=120,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
if windows:
    subprocess.run(["winecfg", "/v", windows], env=env, check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
reported = subprocess.run(["wine", "cmd", "/c", "ver"], env=env, check=True, timeout=120,
                          capture_output=True, text=True).stdout.strip()
subprocess.run(["wineserver", "-w"], env=env, timeout=120)
with open(stamp_path, "w", encoding="utf-8") as made:
    made.write(stamp)
print(f"Wine prefix ready ({env['WINEARCH']}, {reported}): {prefix}")
