"""Checks Гелитора.exe itself, as Windows will read it: the version record (every string, the
fixed version, the translation), the icon (the 64 × 64, 256-colour picture of gelitora.ico, as it
is in that file), the processor and the oldest Windows the header asks for, the imports (only the
functions of the list, none newer than Windows 7), no link time stamp, and the manifest (its
processor and every Windows from 7 to 11).

Usage: check_exe.py EXE ICO AUTHOR IMPORT_LIST PROCESSOR   (PROCESSOR: x86 or amd64)
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

import pefile

exe, ico, author, import_list, processor = sys.argv[1:6]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


pe = pefile.PE(exe)

# The version record: one string table, U.S. English with the Unicode code page.
expected_strings = {
    "Comments": "С округлением до целого числа и пересчётом из кап/мин. ",
    "CompanyName": author,
    "FileVersion": "0.00.0002",
    "InternalName": "Гелитора",
    "LegalCopyright": author,
    "LegalTrademarks": author,
    "OriginalFilename": "Гелитора.exe",
    "ProductName": "Гелитора",
    "ProductVersion": "0.00.0002",
}
tables = {}
translations = []
for info in getattr(pe, "FileInfo", []):
    for entry in info:
        if entry.Key == b"StringFileInfo":
            for table in entry.StringTable:
                tables[table.LangID.decode()] = {
                    k.decode("utf-8"): v.decode("utf-8") for k, v in table.entries.items()}
        elif entry.Key == b"VarFileInfo":
            for var in entry.Var:
                translations.append(var.entry.get(b"Translation"))
check(list(tables) == ["040904b0"] or list(tables) == ["040904B0"],
      f"string tables: {list(tables)}")
strings = next(iter(tables.values()), {})
check(strings == expected_strings, f"strings: {strings}")
check("FileDescription" not in strings, "the record has a FileDescription")
check(translations == ["0x0409 0x04b0"], f"translation: {translations}")
fixed = pe.VS_FIXEDFILEINFO[0]
check((fixed.FileVersionMS, fixed.FileVersionLS) == (0, 2), "file version is not 0.0.0.2")
check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (0, 2),
      "product version is not 0.0.0.2")

# The processor of the build, and Windows 7 (6.1) as the oldest system the header asks for.
machine = {"x86": 0x14C, "amd64": 0x8664}[processor]
check(pe.FILE_HEADER.Machine == machine, f"machine {pe.FILE_HEADER.Machine:#x}, not {processor}")
header = pe.OPTIONAL_HEADER
for what, major, minor in (
        ("operating system", header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion),
        ("subsystem", header.MajorSubsystemVersion, header.MinorSubsystemVersion)):
    check((major, minor) <= (6, 1), f"the header's {what} version {major}.{minor} is above 6.1")
check(header.Subsystem == 2, f"subsystem {header.Subsystem}, not a Windows GUI program")

# Only the listed functions, each from a Windows no newer than 7.
WINDOWS = {"2000": (5, 0), "XP": (5, 1), "Vista": (6, 0), "7": (6, 1)}
allowed = {}
with open(import_list, encoding="utf-8") as listing:
    for number, line in enumerate(listing, 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        check(len(fields) == 3 and fields[2] in WINDOWS,
              f"{import_list}:{number}: not 'DLL FUNCTION WINDOWS' with a known Windows: {line!r}")
        if len(fields) == 3:
            allowed[(fields[0].lower(), fields[1])] = fields[2]
imported = set()
for entry in pe.DIRECTORY_ENTRY_IMPORT:
    for function in entry.imports:
        name = function.name.decode() if function.name else f"#{function.ordinal}"
        imported.add((entry.dll.decode().lower(), name))
unlisted = sorted(f"{dll}!{name}" for dll, name in imported - set(allowed))
check(not unlisted, f"imports missing from {os.path.basename(import_list)}: {unlisted}")
imports = {dll for dll, _ in imported}

check(pe.FILE_HEADER.TimeDateStamp == 0, f"link time stamp {pe.FILE_HEADER.TimeDateStamp:#x}")
check(pe.DIRECTORY_ENTRY_RESOURCE.struct.TimeDateStamp == 0, "the resources carry a time stamp")
check(not hasattr(pe, "DIRECTORY_ENTRY_DEBUG"), "the exe carries debug information")

# The icon: extracted from the exe, it is the committed file's picture, 64 × 64 in 256 colours.
with tempfile.TemporaryDirectory() as scratch:
    extracted = os.path.join(scratch, "icon.ico")
    subprocess.run(["wrestool", "-x", "--type=14", f"--output={extracted}", exe], check=True)
    listing = subprocess.run(["icotool", "-l", extracted], check=True, capture_output=True,
                             text=True).stdout
    check("--width=64 --height=64 --bit-depth=8 --palette-size=256" in listing,
          f"no 64 × 64 256-colour icon: {listing!r}")
    source_listing = subprocess.run(["icotool", "-l", ico], check=True, capture_output=True,
                                    text=True).stdout
    check(listing == source_listing, f"icon differs from {ico}: {listing!r}")

# Each picture of the file, byte for byte, is one icon resource of the exe.
with open(ico, "rb") as file:
    data = file.read()
count = struct.unpack_from("<H", data, 4)[0]
pictures = []
for index in range(count):
    size, offset = struct.unpack_from("<II", data, 6 + 16 * index + 8)
    pictures.append(data[offset:offset + size])
embedded = []
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id == 3:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                entry = language.data.struct
                embedded.append(pe.get_data(entry.OffsetToData, entry.Size))
check(sorted(embedded) == sorted(pictures), "the embedded pictures differ from the icon file's")

# The manifest: a DPI-aware window, the build's processor and every Windows from 7 to 11 as
# supported (a system not listed would treat the program as older). It asks for no common
# controls 6, whose loading costs the program a tenth of its start-up under Wine: the controls
# are the system's own, in the classic look.
manifest = b""
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id == 24:
        data = kind.directory.entries[0].directory.entries[0].data.struct
        manifest = pe.get_data(data.OffsetToData, data.Size)
check(b"Common-Controls" not in manifest, "the manifest asks for common controls 6")
check(b"<dpiAware" in manifest, "the manifest does not declare DPI awareness")
identity = re.search(rb'<assemblyIdentity type="win32" name="Gelitora" version="([0-9.]+)"\s+'
                     rb'processorArchitecture="([^"]+)"', manifest)
check(identity is not None and identity.group(2).decode() == processor,
      f"the manifest's own processor is not {processor}")
check(identity is not None and identity.group(1) == b"0.0.0.2",
      "the manifest's version is not the program's")
SUPPORTED = {
    "7": b"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "8": b"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "8.1": b"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "10 and 11": b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
listed = set(re.findall(rb'<supportedOS Id="([^"]+)"', manifest))
missing = [name for name, guid in SUPPORTED.items() if guid not in listed]
check(not missing, f"the manifest does not list Windows {missing}")

for failure in failures:
    print("FAIL", failure)
print(f"{os.path.getsize(exe)} bytes, {processor}, {len(imported)} functions from {sorted(imports)}")
sys.exit(1 if failures else 0)
