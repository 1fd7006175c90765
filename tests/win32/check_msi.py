"""Гелитора.msi as msiinfo reads it: the Russian names in every table that shows one, the
installer's three-field version of the program's four, per machine, no dialogs of its own, the
icon of the uninstall entry, a fixed upgrade code and the refusal of a downgrade.

Usage: check_msi.py MSI VERSION AUTHOR ARCH   (ARCH: x86 or x64)
"""

import subprocess
import sys

msi, version, author, arch = sys.argv[1:5]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def table(name):
    text = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                          text=True).stdout
    rows = [line.split("\t") for line in text.splitlines()]
    return rows[0], rows[3:]  # the column names; then types and keys, then the rows


def rows(name, key):
    columns, found = table(name)
    return {row[columns.index(key)]: dict(zip(columns, row)) for row in found}


major, minor, patch, revision = version.split(".")
properties = {k: v["Value"] for k, v in rows("Property", "Property").items()}
check(properties.get("ProductName") == "Гелитора", f"ProductName {properties.get('ProductName')!r}")
check(properties.get("ProductVersion") == f"{major}.{minor}.{revision}",
      f"ProductVersion {properties.get('ProductVersion')!r} for {version}")
check(properties.get("Manufacturer") == author, f"Manufacturer {properties.get('Manufacturer')!r}")
check(properties.get("ALLUSERS") == "1", "not a per-machine installation")
check(properties.get("UpgradeCode", "").upper() == "{3C1C6FF2-3B4E-4D0F-9D6E-6A4F3E0C2B71}",
      f"the upgrade code changed: {properties.get('UpgradeCode')}")
check(properties.get("ARPPRODUCTICON") in rows("Icon", "Name"), "the uninstall entry has no icon")

files = {row["File"]: row["FileName"] for row in rows("File", "File").values()}
check(files == {"GelitoraExe": "GELITORA.EXE|Гелитора.exe", "ReadMe": "PROCHTI.TXT|ПРОЧТИ.txt"},
      f"files {files}")
directory = rows("Directory", "Directory")["INSTALLDIR"]
# The 64-bit program in the 64-bit Program Files, the 32-bit one in the 32-bit one.
program_files = {"x86": "ProgramFilesFolder", "x64": "ProgramFiles64Folder"}[arch]
check(directory["DefaultDir"] == "GELITORA|Гелитора" and
      directory["Directory_Parent"] == program_files, f"folder {directory}")
component_bits = {"x86": 0, "x64": 256}[arch]
components = rows("Component", "Component")
check(all(int(c["Attributes"]) & 256 == component_bits for c in components.values()),
      f"components for the wrong processor: {components}")
shortcut = rows("Shortcut", "Shortcut")["StartMenuShortcut"]
check(shortcut["Name"] == "GELITORA|Гелитора", f"shortcut name {shortcut['Name']!r}")
check(shortcut["Directory_"] == "ProgramMenuFolder", f"shortcut in {shortcut['Directory_']}")
check(shortcut["Target"] == "[#GelitoraExe]", f"an advertised shortcut: {shortcut['Target']!r}")
check(rows("Feature", "Feature")["Complete"]["Title"] == "Гелитора", "feature title")
conditions = {k: v["Description"] for k, v in rows("LaunchCondition", "Condition").items()}
check(conditions.get("NOT WIX_DOWNGRADE_DETECTED") == "Установлена более новая версия Гелиторы.",
      f"no refusal of a downgrade: {conditions}")
check(conditions.get("Installed OR VersionNT >= 601") == "Гелитора работает в Windows 7 и новее.",
      f"no Windows 7 condition: {conditions}")

tables = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                        text=True).stdout.split()
check("Dialog" not in tables, "the installer has dialogs of its own")
summary = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True).stdout
check(summary.isascii(), "the summary information is not ASCII")

for failure in failures:
    print("FAIL", failure)
print(f"{msi}: ProductVersion {properties.get('ProductVersion')}")
sys.exit(1 if failures else 0)
