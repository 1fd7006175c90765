#!/usr/bin/env bash
# Checks that the packaged program carries Debian's hardening (cmake/Hardening.cmake).
#   check_hardening.sh <package dir> <build dir>
# In the binary (hardening-check from devscripts, then readelf): a position-independent
# executable, the stack protector, read-only relocations and immediate binding, and fortified
# libc calls where there are any. Control-flow protection (-fcf-protection) is not among
# Debian 12's flags and is not asked for.
# In the build (compile_commands.json): every compilation has the compile flags, fortify with
# optimisation. A binary cannot show them all: warnings leave no trace, and fortify changes only
# calls whose buffer size the compiler knows, which a program whose copies all go through the
# C++ library may not have.
set -euo pipefail
program=$1/root/usr/bin/gelitora
build=$2
[ -f "$program" ] || { echo "FAIL: no packaged program in $1" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }

report=$(hardening-check --nocfprotection --nofortify "$program") \
    || { echo "$report"; fail "hardening-check"; }
echo "$report"
for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
               'Immediate binding'; do
    grep -qE "^ $feature: yes" <<<"$report" || fail "$feature is not 'yes'"
done
# "yes", or "only unprotected functions": the program calls functions fortify guards, but none
# with a buffer size known when compiling, so none became a checked __*_chk call (the flags
# themselves are checked below).
grep -qE '^ Fortify Source functions: (yes|no, only unprotected functions found!)' <<<"$report" \
    || fail "Fortify Source functions"

# The same from the ELF headers themselves.
headers=$(LC_ALL=C readelf -W --file-header --program-headers --dynamic "$program")
grep -qE '^ +Type: +DYN ' <<<"$headers" || fail "not position-independent"
grep -qE '^ +GNU_RELRO ' <<<"$headers" || fail "no RELRO segment"
grep -qE '\(FLAGS_1\).*\bNOW\b' <<<"$headers" || fail "no BIND_NOW"
grep -qE '\(FLAGS_1\).*\bPIE\b' <<<"$headers" || fail "not flagged PIE"
symbols=$(LC_ALL=C readelf -W --dyn-syms "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"

# The compile flags, in every compilation of the build the package is made from.
python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
required = ["-fstack-protector-strong", "-Wformat", "-Werror=format-security", "-Wdate-time",
            "-D_FORTIFY_SOURCE=2"]
entries = json.load(open(sys.argv[1]))
bad = []
for entry in entries:
    words = entry.get("arguments") or shlex.split(entry["command"])
    missing = [flag for flag in required if flag not in words]
    levels = [w for w in words if w.startswith("-O")]
    if not levels or levels[-1] in ("-O0", "-Og"):
        missing.append("-O1 or more (fortify needs it)")
    if missing:
        bad.append(f"{entry['file']}: {' '.join(missing)}")
if not entries or bad:
    print("FAIL: compiled without hardening:", *bad, sep="\n  ", file=sys.stderr)
    sys.exit(1)
print(f"all {len(entries)} compilations carry {' '.join(required)} with optimisation")
PY
echo "hardened: $program"
