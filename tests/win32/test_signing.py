"""Signing: a build given a certificate and its key (GELITORA_SIGN_CERT, GELITORA_SIGN_KEY) signs
Гелитора.exe and Гелитора.msi, and osslsigncode verifies both against that certificate; the
ordinary build, given none, signs neither. The certificate is a throwaway self-signed one made
here.

Usage: test_signing.py SOURCE_DIR TOOLCHAIN UNSIGNED_EXE UNSIGNED_MSI
"""

import os
import subprocess
import sys
import tempfile

source, toolchain, unsigned_exe, unsigned_msi = sys.argv[1:5]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def verify(path, certificate):
    done = subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", path],
                          capture_output=True, text=True)
    return done.returncode == 0, done.stdout + done.stderr


with tempfile.TemporaryDirectory() as scratch:
    cert, key = os.path.join(scratch, "cert.pem"), os.path.join(scratch, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Gelitora test signing", "-addext",
                    "extendedKeyUsage=codeSigning", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    build = os.path.join(scratch, "build")
    subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
                    f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", "-DCMAKE_BUILD_TYPE=Release",
                    "-DGELITORA_GUI=OFF", "-DGELITORA_TESTS=OFF",
                    "-DGELITORA_WARNINGS_AS_ERRORS=ON",
                    f"-DGELITORA_SIGN_CERT={cert}", f"-DGELITORA_SIGN_KEY={key}"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "gelitora_msi"], check=True,
                   stdout=subprocess.DEVNULL)
    for name in ("Гелитора.exe", "Гелитора.msi"):
        ok, report = verify(os.path.join(build, "bin", name), cert)
        check(ok, f"the signed {name} does not verify:\n{report}")
        print(f"signed {name}: verified")
    # The signed MSI installs the signed exe.
    unpacked = os.path.join(scratch, "unpacked")
    listing = subprocess.run(["msiextract", "-C", unpacked,
                              os.path.join(build, "bin", "Гелитора.msi")],
                             capture_output=True, text=True, check=True).stdout.splitlines()
    inside = [os.path.join(unpacked, path) for path in listing if path.endswith("Гелитора.exe")]
    check(len(inside) == 1 and verify(inside[0], cert)[0],
          f"the MSI's exe is not the signed one: {listing}")

    # Without the two settings nothing is signed.
    for path in (unsigned_exe, unsigned_msi):
        ok, _ = verify(path, cert)
        check(not ok, f"{path} is signed though the build was given no certificate")
    unsigned_streams = subprocess.run(["msiinfo", "streams", unsigned_msi], capture_output=True,
                                      text=True, check=True).stdout
    check("DigitalSignature" not in unsigned_streams, "the ordinary MSI carries a signature")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
