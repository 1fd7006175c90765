"""Makes the tests' own Wine prefix afresh: 32- or 64-bit as the build (GELITORA_WINE_ARCH), no
Mono or Gecko, the fonts of fonts-wine (Debian's Wine leaves C:\\windows\\Fonts empty, and
"MS Sans Serif" would become DejaVu Sans), and no waiting for a window manager when a window
closes. A second argument names the Windows the prefix reports (win10, win7; Wine 8's own
default is Windows 7).

Usage: make_prefix.py PREFIX [WINDOWS]
"""

import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import wine_environment  # noqa: E402

prefix = sys.argv[1]
windows = sys.argv[2] if len(sys.argv) > 2 else None
shutil.rmtree(prefix, ignore_errors=True)
env = wine_environment(prefix)
fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
os.makedirs(fonts, exist_ok=True)
for font in glob.glob("/usr/share/wine/fonts/*"):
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
print(f"Wine prefix ready ({env['WINEARCH']}, {reported}): {prefix}")
