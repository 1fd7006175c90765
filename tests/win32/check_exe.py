"""Checks Гелитора.exe itself, as Windows will read it: the version record (every string, the
fixed version, the translation), the icon (the 64 × 64, 256-colour picture of gelitora.ico, as it
is in that file), the imports (system DLLs only), no link time stamp, and the manifest.

Usage: check_exe.py EXE ICO AUTHOR
"""

import os
import struct
import subprocess
import sys
import tempfile

import pefile

exe, ico, author = sys.argv[1:4]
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

# Nothing beyond the system's DLLs, and no time stamp to make two builds differ.
system = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "uxtheme.dll",
          "msvcrt.dll", "advapi32.dll", "shell32.dll"}
imports = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
check(imports <= system, f"imports beyond the system's DLLs: {sorted(imports - system)}")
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

# The manifest: common controls 6 (control subclassing) and a DPI-aware window.
manifest = b""
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id == 24:
        data = kind.directory.entries[0].directory.entries[0].data.struct
        manifest = pe.get_data(data.OffsetToData, data.Size)
check(b"Microsoft.Windows.Common-Controls" in manifest, "no common controls 6 in the manifest")
check(b"<dpiAware" in manifest, "the manifest does not declare DPI awareness")

for failure in failures:
    print("FAIL", failure)
print(f"{os.path.getsize(exe)} bytes, imports {sorted(imports)}")
sys.exit(1 if failures else 0)
