"""Гелитора.msi under Wine, as IT would use it: a silent per-machine install, the Start-menu
shortcut and the uninstall entry, the installed program started and computing, an upgrade run
interactively that asks nothing and replaces the installed version, a downgrade refused, and an
uninstall that leaves no file, shortcut or registry entry behind. The other versions are made
here from the same exe.

Usage: test_msi.py PREFIX MSI EXE PROBE INSTALLED SOURCE_DIR AUTHOR ARCH
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_session import WineHung, check, run  # noqa: E402

PREFIX, MSI, EXE, PROBE, INSTALLED, SOURCE, AUTHOR, ARCH = sys.argv[1:9]
FOLDER = r"C:\Program Files\Гелитора"
TARGET = FOLDER + r"\Гелитора.exe"
REFUSED = 1603 & 0xFF  # msiexec's "fatal error", as a Unix exit status


def unix(path):
    """The prefix's file for a C: path."""
    return os.path.join(PREFIX, "drive_c", *path[3:].split("\\"))


def make_msi(version, directory):
    out = os.path.join(directory, f"Гелитора-{version}.msi")
    subprocess.run(["cmake", f"-DEXE={EXE}", f"-DNOTE={SOURCE}/win32/ПРОЧТИ.txt",
                    f"-DICON={SOURCE}/resources/icon/gelitora.ico",
                    f"-DWXS={SOURCE}/resources/msi/gelitora.wxs", f"-DVERSION={version}",
                    f"-DAUTHOR={AUTHOR}", f"-DARCH={ARCH}", f"-DOUT={out}",
                    "-P", f"{SOURCE}/cmake/MakeMsi.cmake"], check=True)
    return out


def properties(msi):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], check=True,
                           capture_output=True, text=True).stdout
    return dict(line.split("\t", 1) for line in table.splitlines())


def product_code(msi):
    return properties(msi)["ProductCode"]


def packed(guid):
    """A GUID as Windows Installer writes it into registry key names."""
    hexes = guid.strip("{}").replace("-", "")
    swapped = "".join(hexes[i + 1] + hexes[i] for i in range(16, 32, 2))
    return (hexes[7::-1] + hexes[11:7:-1] + hexes[15:11:-1] + swapped).upper()


def registry():
    text = ""
    for name in ("system.reg", "user.reg"):
        with open(os.path.join(PREFIX, name), encoding="utf-8", errors="replace") as file:
            text += file.read()
    return text.upper()


def shortcuts():
    found = []
    for root, _, files in os.walk(os.path.join(PREFIX, "drive_c")):
        found += [os.path.join(root, f) for f in files if f.lower().endswith(".lnk")
                  and "гелитора" in f.lower()]
    return found


def msiexec(session, *args):
    try:
        return subprocess.run(["wine", "msiexec", *args], env=session.env, timeout=120,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    except subprocess.TimeoutExpired as error:
        raise WineHung(f"msiexec {' '.join(args)} did not answer") from error


def helper(session, *args):
    """The installation reader (installed.cpp) in the session's prefix."""
    try:
        done = subprocess.run(["wine", INSTALLED, *args], env=session.env, capture_output=True,
                              timeout=20)
    except subprocess.TimeoutExpired as error:
        raise WineHung(f"installed {' '.join(args)} did not answer") from error
    return done.returncode, done.stdout.decode("utf-8")


def entries(session):
    status, out = helper(session, "entries", "Гелитора")
    check(status in (0, 2), f"reading the uninstall entries failed: {out}")
    return [line.split("\t") for line in out.splitlines()]


def install(session):
    check(msiexec(session, "/i", MSI, "/qn") == 0, "the silent install failed")
    with open(unix(TARGET), "rb") as installed, open(EXE, "rb") as built:
        check(installed.read() == built.read(), "the installed exe is not the built one")
    check(os.path.isfile(unix(FOLDER + r"\ПРОЧТИ.txt")), "no ПРОЧТИ.txt beside the exe")
    links = shortcuts()
    check(len(links) == 1 and os.path.basename(links[0]) == "Гелитора.lnk",
          f"shortcuts {links}")
    check(os.sep + os.path.join("Start Menu", "Programs", "Гелитора.lnk") in links[0],
          f"the shortcut is not in the Start menu's programs: {links[0]}")
    windows_path = "C:\\" + os.path.relpath(links[0], os.path.join(PREFIX, "drive_c")).replace(
        os.sep, "\\")
    status, out = helper(session, "shortcut", windows_path)
    check(status == 0, f"the shortcut cannot be read: {out}")
    target, folder = out.rstrip("\n").split("\t")
    check(target.lower() == TARGET.lower(), f"the shortcut starts {target!r}")
    check(folder.rstrip("\\").lower() == FOLDER.lower(), f"the shortcut starts in {folder!r}")
    found = entries(session)
    check(len(found) == 1, f"uninstall entries {found}")
    _, version, publisher, _, _ = found[0]
    check(version == "0.0.2", f"the entry's version {version!r}")
    check(publisher == AUTHOR, f"the entry's publisher {publisher!r}")
    # The entry's icon is the product's: Windows Installer keeps it with the product's record.
    status, icon = helper(session, "value",
                          rf"Software\Classes\Installer\Products\{packed(product_code(MSI))}",
                          "ProductIcon")
    icon = icon.strip()
    check(status == 0 and icon.lower().endswith(".ico") and os.path.isfile(unix(icon)),
          f"the product's icon {icon!r} is not there")


def installed_program_computes(session):
    session.exe = TARGET
    session.start()
    session.fill(Text1="200", Text2="50", Text3="5", Text4="70")
    session.click("Command1")
    check(session.texts()["Label9"] == "4,76", f"result {session.texts()['Label9']!r}")


def upgrade(session):
    check(packed(product_code(MSI)) in registry(), "the installed product is not registered")
    # Run as a user would, with the full interface: with no dialogs of its own the installer
    # asks nothing and finishes by itself.
    check(msiexec(session, "/i", NEWER) == 0, "the upgrade, run interactively, failed")
    found = entries(session)
    check([entry[1] for entry in found] == ["0.0.3"], f"after the upgrade: {found}")
    check(os.path.isfile(unix(TARGET)), "the upgrade removed the exe")


def downgrade_refused(session):
    check(packed(product_code(MSI)) not in registry(), "the upgrade left the older product")
    check(msiexec(session, "/i", OLDER, "/qn") == REFUSED, "the downgrade was not refused")
    found = entries(session)
    check([entry[1] for entry in found] == ["0.0.3"], f"after the downgrade: {found}")


def uninstall(session):
    check(packed(product_code(NEWER)) in registry(), "the newer product is not registered")
    check(msiexec(session, "/x", NEWER, "/qn") == 0, "the uninstall failed")
    check(entries(session) == [], "the uninstall entry is left")
    check(not os.path.exists(unix(FOLDER)), f"{FOLDER} is left")
    check(shortcuts() == [], f"shortcuts left: {shortcuts()}")


def nothing_left(session):
    # The previous session's registry is on disk now.
    text = registry()
    for msi in (MSI, NEWER, OLDER):
        code = product_code(msi)
        for form in (code.upper(), packed(code)):
            check(form not in text, f"the registry still names {form}")
    check(packed(properties(MSI)["UpgradeCode"]) not in text,
          "the registry still holds the upgrade code")


with tempfile.TemporaryDirectory() as scratch:
    NEWER = make_msi("0.0.0.3", scratch)
    OLDER = make_msi("0.0.0.1", scratch)
    # Each case in a session of its own, unlike the window tests: the registry files the next
    # case reads are written only when the session's wine server ends.
    cases = [install, installed_program_computes, upgrade, downgrade_refused, uninstall,
             nothing_left]
    sys.exit(max([run([case], PREFIX, TARGET, PROBE) for case in cases]))
